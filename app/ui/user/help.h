// The help service: shows the topic of a help context from a help file.
#pragma once

#include "app/ui/user/window.h"

namespace ui {

// Returns FALSE when the help file cannot be read. Nothing is executed: the
// file is read as text and its topic shown in a box owned by hwnd.
BOOL WinHelpA(HWND hwnd, const char* helpFile, UINT command, DWORD data);

}  // namespace ui
