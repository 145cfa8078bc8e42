// The answer to WM_GETTEXT, for every window that holds a text. Internal to
// app/ui/user.
#pragma once

#include <string_view>

#include "app/ui/user/message.h"

namespace ui::detail {

// Copies text into the caller's buffer of size bytes (lParam, wParam), cut
// short of a character that would not fit and always terminated; returns the
// bytes copied.
LRESULT AnswerGetText(std::string_view text, WPARAM size, LPARAM buffer);

}  // namespace ui::detail
