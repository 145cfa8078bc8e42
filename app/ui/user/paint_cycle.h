// What is to be painted and shown: the windows' damage, the present that is
// due, the window held back until it is painted, and the caret. Internal to
// app/ui/user.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ui/user/dirty_region.h"
#include "app/ui/user/reveal_hold.h"
#include "app/ui/user/window_table.h"

namespace ui::detail {

// What a window's frame shows, as it was last painted whole.
struct ShownFrame {
    std::string caption;
    RECT window;  // in its client coordinates
    bool active = false;
    bool minimizeBox = false;
    bool operator==(const ShownFrame&) const = default;
};

struct PaintState {
    explicit PaintState(int wakeFd) : reveal{wakeFd} {}

    RevealHold reveal;
    bool presentedOnce = false;
    // What each top-level window must paint again, in its client
    // coordinates (a frame lies outside them).
    std::map<HWND, DirtyRegion> dirty;
    // Windows whose frame may show otherwise than it was painted: looked at
    // when they are painted, so a frame that went inactive and back paints
    // nothing.
    std::set<HWND> frameCheck;
    std::map<HWND, ShownFrame> framesShown;
    bool presentPending = false;
    // In the owner's client coordinates, so the caret moves with its window
    // (a move does not repaint it).
    std::optional<POINT> caret;
    HWND caretOwner = nullptr;  // the window that placed the caret
    bool caretDrawn = false;    // a text caret, not only the focus's point
    // The z-order as the driver is told it, kept so that telling it again
    // allocates nothing.
    std::vector<std::uintptr_t> stackIds;
};

void NotifyDriver(const Window& w);
void PaintTopLevel(HWND hwnd);
// Where the caret stands now on the screen, wherever its window has moved
// since it was placed; nullopt when none is shown.
std::optional<POINT> CaretOnScreen();
HWND NextDirtyTopLevel();
// Marks part of a window (its client coordinates), or all of it with its
// frame, to be painted again.
void MarkDirty(HWND hwnd, const RECT* part = nullptr);
// Marks a top-level window's frame alone, what shows whether it is active,
// to be painted again if it then shows otherwise than it does.
void MarkFrameDirty(HWND top);
// Shows the window that the reveal hold keeps back, now.
void RevealHeld();

}  // namespace ui::detail
