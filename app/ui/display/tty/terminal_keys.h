// The key strings the current terminal's description lists, for the key
// decoder: every terminal in the database gets its own keys, not only those
// that send xterm's forms.
#pragma once

#include <vector>

#include "app/ui/display/tty/key_decoder.h"

namespace ui::display {

// Read from the terminal's description (after setupterm).
std::vector<TerminalKey> TerminalKeys();

}  // namespace ui::display
