// Puts the terminal back when the program crashes: a fault cannot wait for
// the loop's clean exit, so a handler writes reset bytes prepared at start
// and restores the saved terminal modes, with async-signal-safe calls only,
// then lets the signal's default action end the program.
#pragma once

#include <termios.h>

#include <string_view>

namespace ui::display::terminal_rescue {

// From now on SEGV, BUS, FPE, ILL, ABRT, TRAP and SYS restore `modes` on
// standard input and write `reset` to standard output before the program
// ends. `reset` longer than the room kept for it is cut.
void Arm(const termios& modes, std::string_view reset);
// The terminal is put back the normal way from here on.
void Disarm();

}  // namespace ui::display::terminal_rescue
