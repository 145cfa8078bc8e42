// The layer's own state, by concern: the window table, the placement of
// top-level windows, the paint cycle and the routing of input, with the
// thread's queue and the screen. Internal to app/ui/user.
#pragma once

#include <string>

#include "app/ui/user/accessibility.h"
#include "app/ui/user/input_routing.h"
#include "app/ui/user/message_queue.h"
#include "app/ui/user/paint_cycle.h"
#include "app/ui/user/placement_state.h"
#include "app/ui/user/window_table.h"

namespace ui::detail {

struct UserState {
    WindowTable table;
    PlacementState placement;
    MessageQueue queue;
    PaintState paint{queue.WakeFd()};
    InputRouting routing;
    display::Driver* driver = nullptr;
    int handlerDepth = 0;
    std::string clipboard;
    AccessStatePtr access;  // null unless an accessibility bus is served
};

UserState& State();

// The system menu's popup; returns the command chosen, or 0.
UINT TrackSystemMenu(HWND hwnd);
// The system menu's Move, with the keyboard, until Enter, Esc or a press.
void TrackKeyboardMove(HWND hwnd);

}  // namespace ui::detail
