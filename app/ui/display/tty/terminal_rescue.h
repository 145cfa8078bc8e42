// Puts the terminal back when the program crashes or cannot end the normal
// way: a fault cannot wait for the loop's clean exit, so a handler writes
// reset bytes prepared at start and restores the saved terminal modes, with
// async-signal-safe calls only, then lets the signal's default action end
// the program. No write here waits on the terminal for longer than a
// moment: a terminal whose output is stopped, or whose reader has stalled,
// must not hold the program's end.
#pragma once

#include <termios.h>

#include <string_view>

namespace ui::display::terminal_rescue {

// How long an ending write may wait for the terminal to take it.
constexpr int kWriteBoundMs = 250;

// From now on SEGV, BUS, FPE, ILL, ABRT, TRAP and SYS restore `modes` on
// standard input and write `reset` to standard output before the program
// ends. `reset` longer than the room kept for it is cut.
void Arm(const termios& modes, std::string_view reset);
// The terminal is put back the normal way from here on.
void Disarm();

// Writes the reset bytes and restores the modes, if armed. Async-signal-safe:
// the last resort of an end that the loop could not bring about.
void Rescue();

// Writes all of bytes to fd within boundMs, or as much as the terminal took
// by then; true when all went. Async-signal-safe.
bool WriteWithin(int fd, std::string_view bytes, int boundMs);

}  // namespace ui::display::terminal_rescue
