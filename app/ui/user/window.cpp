#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "app/ui/user/user_state.h"

namespace ui {

namespace detail {

// Never destroyed: windows and boxes still work while static objects go
// (a clean-up retried by the application object's destructor shows a box).
UserState& State() {
    static UserState* state = new UserState;
    return *state;
}

Window* Find(HWND hwnd) {
    auto& t = State().table;
    const auto id = reinterpret_cast<std::uintptr_t>(hwnd);
    auto& slot = t.SlotOf(id);
    if (slot.id == id && slot.window != nullptr) return slot.window;
    const auto it = t.windows.find(id);
    if (it == t.windows.end()) return nullptr;
    slot = {id, it->second.get()};
    return slot.window;
}

bool HasFrame(const Window& w) {
    return IsTopLevel(w) && (w.style & WS_CAPTION) == WS_CAPTION && (w.style & WS_MINIMIZE) == 0;
}

RECT ClientRectInWindow(const Window& w) {
    const int width = w.rect.Width(), height = w.rect.Height();
    if (!HasFrame(w) || State().driver == nullptr) return {0, 0, width, height};
    auto f = State().driver->GetLook().Frame();
    if (w.frame) f = {w.frame->left, w.frame->top, w.frame->right, w.frame->bottom};
    return {f.left, f.top, std::max(f.left, width - f.right), std::max(f.top, height - f.bottom)};
}

RECT ScreenRectOf(const Window& w) {
    if (IsTopLevel(w) || w.parent == nullptr) return w.rect;
    const Window* p = Find(w.parent);
    if (p == nullptr) return w.rect;
    const RECT pc = ClientScreenRect(*p);
    return w.rect.Offset(pc.left, pc.top);
}

RECT ClientScreenRect(const Window& w) {
    const RECT screen = ScreenRectOf(w);
    const RECT client = ClientRectInWindow(w);
    return client.Offset(screen.left, screen.top);
}

void NotifyDriver(const Window& w) {
    auto& s = State();
    if (!IsTopLevel(w) || s.driver == nullptr) return;
    display::TopLevelInfo info;
    info.window = w.rect;
    info.client = ClientScreenRect(w);
    info.caption = w.text;
    info.visible = (w.style & WS_VISIBLE) != 0 && !s.paint.reveal.Holds(HandleOf(w));
    AccessShown(HandleOf(w), info.visible && !w.destroying);
    info.iconic = (w.style & WS_MINIMIZE) != 0;
    info.minimizeBox = (w.style & WS_MINIMIZEBOX) != 0 && (w.style & WS_SYSMENU) != 0;
    info.active = State().routing.active == HandleOf(w);
    info.owner = reinterpret_cast<std::uintptr_t>(w.owner);
    info.icon = w.iconBig != nullptr ? w.iconBig : w.iconSmall;
    s.driver->TopLevelChanged(w.id, info);
    s.paint.presentPending = true;
}

}  // namespace detail

using detail::Find;
using detail::State;

bool LayerReady(std::string& whyNot) {
    const MessageQueue& queue = State().queue;
    if (queue.Ok()) return true;
    whyNot = std::string("the message queue cannot be made: ") + std::strerror(queue.Error()) + ".";
    return false;
}

void SetDisplayDriver(display::Driver* driver) {
    auto& s = State();
    if (driver == nullptr) detail::StopAccessibility();
    s.driver = driver;
    // Nothing has been shown on a new screen yet: its first window appears
    // at once, as in a program's first run, and one held back for the old
    // screen is shown with the rest.
    s.paint.presentedOnce = false;
    s.paint.framesShown.clear();
    if (s.paint.reveal.Held() != nullptr) detail::RevealHeld();
    if (driver != nullptr) detail::StartAccessibility();
    // A new screen learns every window and paints them all.
    for (HWND t : s.placement.zOrder) {
        detail::NotifyDriver(*Find(t));
        detail::MarkDirty(t);
    }
    detail::ZOrderChanged();
}

display::Driver& Display() {
    assert(State().driver != nullptr && "no display driver set");
    return *State().driver;
}

const display::Look& DisplayLook() { return Display().GetLook(); }

bool HasDisplay() { return State().driver != nullptr; }

bool RegisterWindowClass(const char* name, WNDPROC proc) {
    State().table.classes[name] = proc;
    return true;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, int id, void* param) {
    auto& s = State();
    const auto cls = s.table.classes.find(className != nullptr ? className : "");
    if (cls == s.table.classes.end()) return nullptr;
    if ((style & WS_CHILD) != 0 && Find(parent) == nullptr) return nullptr;

    auto w = std::make_unique<detail::Window>();
    w->id = s.table.nextId++;
    w->className = cls->first;
    w->proc = cls->second;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->ctrlId = id;
    w->rect = {x, y, x + cx, y + cy};
    if ((style & WS_CHILD) != 0) {
        w->parent = parent;
        Find(parent)->children.push_back(detail::HandleOf(*w));
    } else {
        w->owner = parent != nullptr ? detail::HandleOf(*Find(GetAncestorTopLevel(parent))) : nullptr;
        s.placement.zOrder.push_back(detail::HandleOf(*w));
    }
    const bool topLevel = (style & WS_CHILD) == 0;
    const HWND hwnd = detail::HandleOf(*w);
    s.table.windows.emplace(w->id, std::move(w));

    // The initial text is stored without WM_SETTEXT, so no control notifies
    // its parent before the parent has been initialised.
    Find(hwnd)->text = text != nullptr ? text : "";
    CREATESTRUCT cs{param, parent, id, cy, cx, y, x, style, text, className};
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (Find(hwnd) == nullptr) return nullptr;
    detail::NotifyDriver(*Find(hwnd));
    if (topLevel) detail::ZOrderChanged();
    if ((style & WS_VISIBLE) != 0) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    auto& s = State();
    detail::Window* w = Find(hwnd);
    if (w == nullptr || w->destroying) return FALSE;
    w->destroying = true;

    // Owned windows go first, as they cannot outlive their owner.
    std::vector<HWND> owned;
    for (HWND t : s.placement.zOrder)
        if (const auto* tw = Find(t); tw != nullptr && tw->owner == hwnd) owned.push_back(t);
    for (HWND t : owned) DestroyWindow(t);

    if (Find(hwnd) == nullptr) return TRUE;
    if (IsWindowVisible(hwnd) && detail::IsTopLevel(*Find(hwnd))) ShowWindow(hwnd, SW_HIDE);
    if (s.paint.reveal.Holds(hwnd)) s.paint.reveal.Release();
    if (s.routing.capture != nullptr && (s.routing.capture == hwnd || IsChild(hwnd, s.routing.capture))) s.routing.capture = nullptr;
    if (s.routing.focus != nullptr && (s.routing.focus == hwnd || IsChild(hwnd, s.routing.focus))) s.routing.focus = nullptr;

    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (Find(hwnd) == nullptr) return TRUE;
    const std::vector<HWND> children = Find(hwnd)->children;
    for (HWND c : children) DestroyWindow(c);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    w = Find(hwnd);
    if (w == nullptr) return TRUE;
    if (w->parent != nullptr)
        if (auto* p = Find(w->parent)) std::erase(p->children, hwnd);
    std::erase(s.placement.zOrder, hwnd);
    if (s.routing.active == hwnd) s.routing.active = nullptr;
    for (auto& [id, other] : s.table.windows)
        if (other->lastActivePopup == hwnd) other->lastActivePopup = nullptr;
    s.paint.dirty.erase(hwnd);
    s.paint.frameCheck.erase(hwnd);
    s.paint.framesShown.erase(hwnd);
    if (detail::IsTopLevel(*w) && s.driver != nullptr) {
        detail::AccessShown(hwnd, false);
        s.driver->TopLevelDestroyed(w->id);
        s.paint.presentPending = true;
    }
    if (auto& slot = s.table.SlotOf(w->id); slot.id == w->id) slot = {};
    auto node = s.table.windows.extract(w->id);
    s.table.graveyard.push_back(std::move(node.mapped()));
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

HWND GetParent(HWND hwnd) {
    const auto* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    return detail::IsTopLevel(*w) ? w->owner : w->parent;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    const auto* w = Find(hwnd);
    if (w == nullptr || cmd != GW_OWNER) return nullptr;
    return w->owner;
}

HWND GetAncestorTopLevel(HWND hwnd) {
    const auto* w = Find(hwnd);
    while (w != nullptr && !detail::IsTopLevel(*w)) {
        hwnd = w->parent;
        w = Find(hwnd);
    }
    return w != nullptr ? hwnd : nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    const auto* w = Find(hwnd);
    while (w != nullptr && !detail::IsTopLevel(*w)) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

std::vector<HWND> GetChildren(HWND hwnd) {
    const auto* w = Find(hwnd);
    return w != nullptr ? w->children : std::vector<HWND>{};
}

std::vector<HWND> EnumTopLevelWindows() { return State().placement.zOrder; }

std::string GetClassName(HWND hwnd) {
    const auto* w = Find(hwnd);
    return w != nullptr ? w->className : std::string();
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    if (!enable) {
        auto& s = State();
        if (s.routing.focus != nullptr && (s.routing.focus == hwnd || IsChild(hwnd, s.routing.focus))) SetFocus(nullptr);
        if (s.routing.capture == hwnd) s.routing.capture = nullptr;
    }
    if (wasDisabled != !enable) {
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
        // A control shows whether it is enabled; a top-level window does
        // not, and its controls keep their own state.
        if (IsWindow(hwnd) && !detail::IsTopLevel(*Find(hwnd))) InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const auto* w = Find(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0;
}

BOOL IsWindowVisible(HWND hwnd) {
    const auto* w = Find(hwnd);
    while (w != nullptr) {
        if ((w->style & WS_VISIBLE) == 0) return FALSE;
        if (detail::IsTopLevel(*w)) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    const auto* w = Find(hwnd);
    return w != nullptr && (w->style & WS_MINIMIZE) != 0;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    auto* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    auto& s = State();
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible) return FALSE;
        w->style &= ~WS_VISIBLE;
        if (s.paint.reveal.Holds(hwnd)) s.paint.reveal.Release();
        SendMessage(hwnd, WM_SHOWWINDOW, 0, 0);
        if (detail::IsTopLevel(*Find(hwnd))) detail::ActivateAfterHide(hwnd);
        else if (s.routing.focus != nullptr && (s.routing.focus == hwnd || IsChild(hwnd, s.routing.focus))) SetFocus(nullptr);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        if ((w->style & WS_MINIMIZE) == 0 && detail::IsTopLevel(*w)) {
            w->restoreRect = w->rect;
            w->focusBeforeIconic = s.routing.focus != nullptr && IsChild(hwnd, s.routing.focus) ? s.routing.focus : nullptr;
            w->style |= WS_MINIMIZE | WS_VISIBLE;
            detail::PlaceIconic(*w);
            if (s.routing.focus != nullptr && IsChild(hwnd, s.routing.focus)) SetFocus(hwnd);
        }
        break;
    case SW_RESTORE:
        if ((w->style & WS_MINIMIZE) != 0) {
            w->style &= ~WS_MINIMIZE;
            w->rect = w->restoreRect;
            const HWND back = w->focusBeforeIconic;
            w->style |= WS_VISIBLE;
            SetActiveWindow(hwnd);
            if (IsWindow(back) && IsWindowEnabled(back)) SetFocus(back);
            break;
        }
        [[fallthrough]];
    default:
        w->style |= WS_VISIBLE;
        if (!wasVisible && detail::IsTopLevel(*w)) {
            // Only one window waits at a time, and it is shown before any
            // other opens, so the screen keeps the order of opening.
            if (s.paint.reveal.Held() != nullptr) detail::RevealHeld();
            else if (s.paint.presentedOnce) s.paint.reveal.Hold(hwnd);
        }
        if (!wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
        if (cmd != SW_SHOWNA && IsWindow(hwnd) && detail::IsTopLevel(*Find(hwnd)) && IsWindowEnabled(hwnd))
            SetActiveWindow(hwnd);
        break;
    }
    if (auto* now = Find(hwnd)) {
        detail::NotifyDriver(*now);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasVisible;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    const auto* w = Find(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = detail::ScreenRectOf(*w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    const auto* w = Find(hwnd);
    if (w == nullptr || rect == nullptr) return FALSE;
    const RECT c = detail::ClientRectInWindow(*w);
    *rect = {0, 0, c.Width(), c.Height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    const auto* w = Find(hwnd);
    if (w == nullptr || pt == nullptr) return FALSE;
    const RECT c = detail::ClientScreenRect(*w);
    pt->x += c.left;
    pt->y += c.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    const auto* w = Find(hwnd);
    if (w == nullptr || pt == nullptr) return FALSE;
    const RECT c = detail::ClientScreenRect(*w);
    pt->x -= c.left;
    pt->y -= c.top;
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    auto* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    const RECT before = w->rect;
    w->rect = {x, y, x + cx, y + cy};
    if (detail::IsTopLevel(*w) && !State().placement.replacing && (w->style & WS_MINIMIZE) == 0) detail::RememberHome(*w);
    if (before.left != x || before.top != y) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(unsigned(x), unsigned(y)));
    if (auto* now = Find(hwnd); now != nullptr && (before.Width() != cx || before.Height() != cy))
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(unsigned(cx), unsigned(cy)));
    if (auto* now = Find(hwnd)) {
        detail::NotifyDriver(*now);
        // A top-level window's surface moves with it; one of a new size, or
        // a child, paints afresh, and a child leaves its parent to paint
        // where it was.
        const bool resized = before.Width() != cx || before.Height() != cy;
        if (!detail::IsTopLevel(*now) && now->parent != nullptr) InvalidateRect(now->parent, &before, TRUE);
        if (repaint || resized || !detail::IsTopLevel(*now)) InvalidateRect(hwnd, nullptr, TRUE);
    }
    return TRUE;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0;
}

int GetWindowText(HWND hwnd, char* buf, int max) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

std::string WindowText(HWND hwnd) {
    const int n = GetWindowTextLength(hwnd);
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    const int got = GetWindowText(hwnd, out.data(), n + 1);
    out.resize(static_cast<std::size_t>(got));
    return out;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    const auto* w = Find(hwnd);
    if (w == nullptr) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_ID: return w->ctrlId;
    case GWLP_USERDATA: return w->userData;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    auto* w = Find(hwnd);
    if (w == nullptr) return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        w->style = static_cast<DWORD>(value);
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case GWL_ID: w->ctrlId = static_cast<int>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    default: break;
    }
    return old;
}

void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra) {
    if (auto* w = Find(hwnd)) {
        // The old state may still be in use by a handler further up the stack.
        if (w->extra) {
            auto holder = std::make_unique<detail::Window>();
            holder->extra = std::move(w->extra);
            State().table.graveyard.push_back(std::move(holder));
        }
        w->extra = std::move(extra);
    }
}

WindowExtra* GetWindowExtraBase(HWND hwnd) {
    auto* w = Find(hwnd);
    return w != nullptr ? w->extra.get() : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    auto* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    return std::exchange(w->proc, proc);
}

WNDPROC GetWindowProc(HWND hwnd) {
    const auto* w = Find(hwnd);
    return w != nullptr ? w->proc : nullptr;
}

}  // namespace ui
