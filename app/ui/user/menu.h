// The system menu: Restore, Move, Size, Minimize, Maximize, Close.
#pragma once

#include "app/ui/user/window.h"

struct HMENU__;

namespace ui {

using HMENU = ::HMENU__*;

HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// Returns the previous state (MF_GRAYED or MF_ENABLED), or -1 for no such item.
int EnableMenuItem(HMENU menu, UINT id, UINT flags);
// The item's state as shown: greyed by the program or by the window's state.
int GetMenuState(HMENU menu, UINT id, UINT flags);

}  // namespace ui
