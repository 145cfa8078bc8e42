// What the dialogs built at run time around their content share, message
// boxes and help topics: the OK button, the box's template, and OK as the
// only answer.
#pragma once

#include <span>

#include "app/ui/user/dialog.h"

namespace ui {

// The OK button's size: 50 by 14 dialog units in the dialog font.
display::Size OkButtonSize();

// The OK button, the default one, centred in a client area clientWidth wide.
DialogItemTemplate OkButton(int clientWidth, int top);

// A captioned modal box of that client size, in device units.
DialogTemplate OkBoxTemplate(const char* caption, int clientWidth, int clientHeight,
                             std::span<const DialogItemTemplate> items);

// Ends the box on any command: Enter, Esc and Close all give OK.
LRESULT EndOkBox(HWND dlg, WPARAM wParam);

}  // namespace ui
