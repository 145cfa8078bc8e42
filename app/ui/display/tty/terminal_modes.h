// The terminal's modes and the sequences that take it over and give it
// back, from its terminfo entry (set up with setupterm) and termios: no
// curses screen is made, since the frames and keys are handled here.
#pragma once

#include <termios.h>

#include <string>

namespace ui::display::terminal_modes {

// Loads the description of the terminal TERM names, for standard output;
// false where it cannot be read or cannot drive a screen.
bool Load();
// Frees it again.
void Unload();

// A string capability of the loaded description, or null where it has none.
const char* Capability(const char* name);

// A sequence without the padding some terminals' descriptions ask for
// ("$<5>"): a terminal emulator needs no delay, and a buffer is no place to
// wait in.
std::string WithoutPadding(const char* s);

// The shell's modes with keys read one at a time, unechoed, unchanged by
// the line discipline (no CR to NL, no flow control), signals kept.
termios ProgramModes(const termios& shell);
// Sets modes on standard input once pending output has gone; false where
// the terminal refused.
bool Apply(const termios& modes);

// Takes the screen over: the alternate screen, the scrolling region whole,
// a plain look, insert mode off, wrapping at the margin on, the cursor
// hidden. The first time, the line-drawing set is made ready too.
std::string Enter(int rows, bool first);
// Gives it back: the cursor shown on the bottom line, the main screen, the
// keypad in its local mode.
std::string Leave(int rows);

}  // namespace ui::display::terminal_modes
