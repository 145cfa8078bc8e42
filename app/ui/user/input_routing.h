// Where input goes: the focus, the active window and the capture, the input
// taken from the driver as messages, and the modifier keys held. Internal to
// app/ui/user.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "app/ui/display/input_event.h"
#include "app/ui/user/window_table.h"

namespace ui::detail {

struct InputMessage {
    MSG msg;
    bool shift, ctrl, alt;
    std::string text;  // lParam points at it when the message is taken
};

struct InputRouting {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    std::deque<InputMessage> input;
    std::string inputText;  // the text of the input message last taken
    bool shift = false, ctrl = false, alt = false;
    HWND readFirst = nullptr;  // see ReadFirst
    FocusHook focusHook = nullptr;
};

void ActivateAfterHide(HWND hidden);
// Gives the keyboard focus to a menu's popup without activating it; returns
// the window that had the focus.
HWND FocusMenu(HWND menu);
void RouteInput(const display::InputEvent& event);
// True for a visible, enabled window of a top-level that is not an ended
// modal run: the windows that input may reach.
bool AcceptsInput(HWND hwnd);
// The window that takes input for top: top itself, or the box that blocks it.
HWND InputWindowFor(HWND top);
// Activates and raises InputWindowFor(top).
void BringInputWindowForward(HWND top);
// Where the focus stands for a reader, in screen coordinates: a text read
// first, else the caret or the point the focused control placed, else its
// client origin.
std::optional<POINT> FocusPoint();

}  // namespace ui::detail
