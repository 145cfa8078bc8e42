// The window that shows one help topic.
#pragma once

#include <string_view>

#include "app/ui/user/window.h"

namespace ui {

// Shows the topic modally: its first line is the caption, the rest is
// wrapped into a list that fits the screen and scrolls, with an OK button.
void ShowHelpTopic(HWND owner, std::string_view topic);

}  // namespace ui
