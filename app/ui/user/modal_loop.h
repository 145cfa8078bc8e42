// The nested loop of every modal run: dialogs, message boxes and the system
// menu. Internal to app/ui/user.
#pragma once

#include <functional>

#include "app/ui/user/window.h"

namespace ui::detail {

// Dispatches every message of the thread, those for other windows included,
// until ended() is true. A quit request ends the loop too and is posted again
// for the loop outside. When dialog is given, its keyboard navigation sees
// each message first.
void RunModalLoop(const std::function<bool()>& ended, HWND dialog = nullptr);

}  // namespace ui::detail
