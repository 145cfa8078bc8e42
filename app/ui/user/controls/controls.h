// The window procedures of the standard controls.
#pragma once

#include <cstddef>

#include "app/ui/user/message.h"

namespace ui::controls {

LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT GroupBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MenuPopupProc(HWND, UINT, WPARAM, LPARAM);

// Tells the control's parent of an event with WM_COMMAND (BN_CLICKED,
// EN_CHANGE, LBN_SELCHANGE...).
void NotifyParent(HWND control, WORD code);

// An edit's caret, in bytes of its text.
std::size_t EditCaret(HWND edit);

}  // namespace ui::controls
