// Turns the driver's input into messages: keys for the window with the
// focus, mouse presses for the window under the pointer, never any for a
// disabled window or a window of a disabled top-level window.
#include "app/ui/user/user_state.h"

namespace ui::detail {

namespace {

void Queue(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const display::InputEvent& e, std::string text = {}) {
    State().routing.input.push_back(InputMessage{MSG{hwnd, msg, wp, lp}, e.shift, e.ctrl, e.alt, std::move(text)});
}

// The deepest visible child of hwnd under the screen point.
HWND ChildAt(HWND hwnd, POINT screen) {
    for (;;) {
        HWND hit = nullptr;
        const auto children = GetChildren(hwnd);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const Window* c = Find(*it);
            if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
            // Group boxes only frame other controls; clicks pass through them.
            if (c->className == "Button" && (c->style & BS_TYPEMASK) == BS_GROUPBOX) continue;
            if (ScreenRectOf(*c).Contains(screen)) {
                hit = *it;
                break;
            }
        }
        if (hit == nullptr) return hwnd;
        hwnd = hit;
    }
}

HWND TopLevelAt(POINT screen) {
    const auto& z = State().placement.zOrder;
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        const Window* w = Find(*it);
        if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
        RECT r = w->rect;
        if ((w->style & WS_MINIMIZE) != 0) r = DisplayLook().IconicExtent(r, w->text);  // with its caption
        if (r.Contains(screen)) return *it;
    }
    return nullptr;
}

LPARAM ClientPoint(HWND hwnd, POINT screen) {
    ScreenToClient(hwnd, &screen);
    return MAKELPARAM(static_cast<unsigned>(screen.x), static_cast<unsigned>(screen.y));
}

void RouteKey(const display::InputEvent& e) {
    auto& s = State();
    HWND target = s.routing.focus != nullptr ? s.routing.focus : s.routing.active;
    if (target != nullptr && !AcceptsInput(target)) {
        // The keyboard belongs to the window in front of the modal chain.
        BringInputWindowForward(GetAncestorTopLevel(target));
        target = s.routing.focus != nullptr ? s.routing.focus : s.routing.active;
    }
    if (target == nullptr || !AcceptsInput(target)) return;
    const HWND top = GetAncestorTopLevel(target);
    if (e.alt && e.vk == VK_SPACE) {
        Queue(top, WM_SYSCOMMAND, SC_KEYMENU, ' ', e);
        return;
    }
    if (e.alt && e.vk == VK_F4) {
        Queue(top, WM_SYSCOMMAND, SC_CLOSE, 0, e);
        return;
    }
    const UINT down = e.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    if (e.vk != 0) Queue(target, down, e.vk, 0, e);
    if (!e.text.empty() && !e.ctrl) {
        const UINT chr = e.alt ? WM_SYSCHAR : WM_CHAR;
        for (unsigned char c : e.text) Queue(target, chr, c, 0, e);
    }
}

// A press on a window's frame: the system-menu box, the minimise box, or
// just activation.
bool RouteFramePress(HWND top, POINT screen, const display::InputEvent& e) {
    const Window* w = Find(top);
    if (w == nullptr || !HasFrame(*w)) return false;
    switch (DisplayLook().FramePartAt(w->rect, ClientScreenRect(*w), (w->style & WS_MINIMIZEBOX) != 0, screen)) {
    case display::FramePart::Client: return false;
    case display::FramePart::SystemMenu: Queue(top, WM_SYSCOMMAND, SC_KEYMENU, 0, e); return true;
    case display::FramePart::Minimize: Queue(top, WM_SYSCOMMAND, SC_MINIMIZE, 0, e); return true;
    case display::FramePart::Frame: return true;
    }
    return true;
}

void RouteMouse(const display::InputEvent& e) {
    auto& s = State();
    POINT screen = e.pt;
    if (e.window != 0) {
        // A driver with a window per top-level reports client coordinates.
        const HWND from = reinterpret_cast<HWND>(e.window);
        if (!IsWindow(from)) return;
        ClientToScreen(from, &screen);
    }
    const bool down = e.kind == display::InputEvent::Kind::MouseDown;
    if (s.routing.capture != nullptr && IsWindow(s.routing.capture)) {
        Queue(s.routing.capture, down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, ClientPoint(s.routing.capture, screen), e);
        return;
    }
    const HWND top = TopLevelAt(screen);
    if (top == nullptr) return;
    if (!AcceptsInput(top)) {
        // A press on a window that a modal box blocks brings the box forward.
        if (down) BringInputWindowForward(top);
        return;
    }
    if (!down) {
        const HWND hit = ChildAt(top, screen);
        if (AcceptsInput(hit)) Queue(hit, WM_LBUTTONUP, 0, ClientPoint(hit, screen), e);
        return;
    }
    if (s.routing.active != top) SetActiveWindow(top);
    if (IsIconic(top)) {
        Queue(top, WM_SYSCOMMAND, SC_RESTORE, 0, e);
        return;
    }
    if (RouteFramePress(top, screen, e)) return;
    const HWND hit = ChildAt(top, screen);
    if (AcceptsInput(hit)) Queue(hit, WM_LBUTTONDOWN, 0, ClientPoint(hit, screen), e);
}

// The control under the pointer that may take input, or null.
HWND InputChildAt(const display::InputEvent& e, POINT& screen) {
    screen = e.pt;
    if (e.window != 0) {
        const HWND from = reinterpret_cast<HWND>(e.window);
        if (!IsWindow(from)) return nullptr;
        ClientToScreen(from, &screen);
    }
    const HWND top = TopLevelAt(screen);
    if (top == nullptr || !AcceptsInput(top) || IsIconic(top)) return nullptr;
    const HWND hit = ChildAt(top, screen);
    return AcceptsInput(hit) ? hit : nullptr;
}

// The wheel scrolls what is under the pointer, whatever has the focus.
void RouteWheel(const display::InputEvent& e) {
    POINT screen;
    const HWND hit = InputChildAt(e, screen);
    if (hit == nullptr) return;
    const auto delta = static_cast<unsigned>(static_cast<short>(e.wheel * WHEEL_DELTA));
    Queue(hit, WM_MOUSEWHEEL, MAKEWPARAM(0, delta),
          MAKELPARAM(static_cast<unsigned>(screen.x), static_cast<unsigned>(screen.y)), e);
}

// A middle click drops the primary selection where it points, as a click
// there and the text typed; the clipboard is left as it is.
void RouteSelectionPaste(const display::InputEvent& e) {
    POINT screen;
    const HWND hit = InputChildAt(e, screen);
    if (hit == nullptr || e.text.empty() || (SendMessage(hit, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) == 0) return;
    const HWND top = GetAncestorTopLevel(hit);
    if (State().routing.active != top) SetActiveWindow(top);
    Queue(hit, WM_LBUTTONDOWN, 0, ClientPoint(hit, screen), e);
    Queue(hit, WM_LBUTTONUP, 0, ClientPoint(hit, screen), e);
    Queue(hit, EM_REPLACESEL, TRUE, 0, e, e.text);
}

// The window manager moved a window: the layer follows, without moving it back.
void FollowMove(const display::InputEvent& e) {
    const HWND w = reinterpret_cast<HWND>(e.window);
    auto* win = Find(w);
    if (win == nullptr || !IsTopLevel(*win) || IsIconic(w)) return;
    const RECT client = ClientScreenRect(*win);
    const int dx = e.pt.x - client.left, dy = e.pt.y - client.top;
    if (dx == 0 && dy == 0) return;
    win->rect = win->rect.Offset(dx, dy);
    RememberHome(*win);
    NotifyDriver(*win);
}

// A frame other than the look's: the client area stays, the window grows
// around it, so that placing and centring count the frame there is.
void FollowFrame(const display::InputEvent& e) {
    const HWND w = reinterpret_cast<HWND>(e.window);
    auto* win = Find(w);
    if (win == nullptr || !IsTopLevel(*win) || IsIconic(w)) return;
    const RECT client = ClientScreenRect(*win);
    win->frame = e.frame;
    win->rect = {client.left - e.frame.left, client.top - e.frame.top, client.right + e.frame.right,
                 client.bottom + e.frame.bottom};
    NotifyDriver(*win);
}

}  // namespace

void RouteInput(const display::InputEvent& e) {
    auto& s = State();
    using Kind = display::InputEvent::Kind;
    switch (e.kind) {
    case Kind::Key: RouteKey(e); break;
    case Kind::MouseDown:
    case Kind::MouseUp: RouteMouse(e); break;
    case Kind::Wheel: RouteWheel(e); break;
    case Kind::Paste:
        // Dropped into the focused edit as typed text: a paste is no copy, so
        // the clipboard is left as it is.
        if (!e.text.empty() && s.routing.focus != nullptr && AcceptsInput(s.routing.focus) &&
            (SendMessage(s.routing.focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
            Queue(s.routing.focus, EM_REPLACESEL, TRUE, 0, e, e.text);
        break;
    case Kind::Close: {
        const HWND w = reinterpret_cast<HWND>(e.window);
        if (!IsWindow(w)) break;
        if (AcceptsInput(w)) Queue(w, WM_SYSCOMMAND, SC_CLOSE, 0, e);
        else BringInputWindowForward(w);
        break;
    }
    case Kind::Iconify: {
        const HWND w = reinterpret_cast<HWND>(e.window);
        if (IsWindow(w) && !IsIconic(w)) ShowWindow(w, SW_MINIMIZE);
        break;
    }
    case Kind::Restore: {
        const HWND w = reinterpret_cast<HWND>(e.window);
        if (IsWindow(w) && IsIconic(w)) ShowWindow(w, SW_RESTORE);
        if (IsWindow(w)) BringInputWindowForward(w);
        break;
    }
    case Kind::PasteSelection: RouteSelectionPaste(e); break;
    case Kind::Moved: FollowMove(e); break;
    case Kind::Framed: FollowFrame(e); break;
    case Kind::Activate: {
        const HWND w = reinterpret_cast<HWND>(e.window);
        if (IsWindow(w) && !IsIconic(w)) BringInputWindowForward(w);
        break;
    }
    case Kind::Resize: ReplaceInWorkArea(); break;
    case Kind::FrameChanged:
        RefitFrames({e.frameBefore.left, e.frameBefore.top, e.frameBefore.right, e.frameBefore.bottom});
        break;
    case Kind::Repaint:
        for (HWND t : s.placement.zOrder) MarkDirty(t);
        break;
    case Kind::Quit: PostQuitMessage(e.status); break;
    }
}

}  // namespace ui::detail
