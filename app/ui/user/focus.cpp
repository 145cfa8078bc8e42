// Keyboard focus, activation of top-level windows, and mouse capture.
#include <algorithm>
#include <utility>

#include "app/ui/user/dialog_data.h"
#include "app/ui/user/user_state.h"

namespace ui {

using detail::Find;
using detail::State;

namespace {

bool CanTakeInput(HWND hwnd) {
    const auto* w = Find(hwnd);
    while (w != nullptr) {
        if ((w->style & WS_DISABLED) != 0) return false;
        if (detail::IsTopLevel(*w)) return true;
        w = Find(w->parent);
    }
    return false;
}

HWND OwnerRoot(HWND hwnd) {
    const auto* w = Find(hwnd);
    while (w != nullptr && w->owner != nullptr && Find(w->owner) != nullptr) {
        hwnd = w->owner;
        w = Find(hwnd);
    }
    return hwnd;
}

// Moves the keyboard focus, leaving the activation as it is.
HWND MoveFocus(HWND hwnd) {
    auto& s = State();
    const HWND old = s.routing.focus;
    if (s.routing.focus == hwnd) return old;
    s.routing.focus = hwnd;
    s.routing.readFirst = nullptr;
    if (old != nullptr && IsWindow(old)) {
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        InvalidateRect(old, nullptr, FALSE);
    }
    if (s.routing.focus == hwnd && hwnd != nullptr && IsWindow(hwnd)) {
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    if (s.routing.focusHook != nullptr) s.routing.focusHook(old, s.routing.focus);
    if (s.routing.focus == hwnd) detail::AccessFocusChanged(old, hwnd);
    return old;
}

}  // namespace

HWND SetFocus(HWND hwnd) {
    auto& s = State();
    if (hwnd != nullptr) {
        if (!CanTakeInput(hwnd)) return nullptr;
        const HWND top = GetAncestorTopLevel(hwnd);
        if (top != s.routing.active) SetActiveWindow(top);
        if (!IsWindow(hwnd)) return nullptr;
    }
    return MoveFocus(hwnd);
}

HWND GetFocus() { return State().routing.focus; }

HWND SetActiveWindow(HWND hwnd) {
    auto& s = State();
    const HWND old = s.routing.active;
    if (hwnd != nullptr) {
        hwnd = GetAncestorTopLevel(hwnd);
        if (hwnd == nullptr || !IsWindowEnabled(hwnd)) return nullptr;
    }
    if (old == hwnd) return old;
    s.routing.active = hwnd;
    // The screen learns which window has the keyboard.
    if (auto* ow = Find(old)) detail::NotifyDriver(*ow);
    if (auto* nw = Find(hwnd)) detail::NotifyDriver(*nw);
    if (old != nullptr && IsWindow(old)) {
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
        // Only its frame shows that it has the keyboard; what the focus
        // leaves or finds paints itself.
        detail::MarkFrameDirty(old);
    }
    if (hwnd != nullptr && IsWindow(hwnd)) {
        // Raise the window above the others.
        std::erase(s.placement.zOrder, hwnd);
        s.placement.zOrder.push_back(hwnd);
        if (auto* root = Find(OwnerRoot(hwnd))) root->lastActivePopup = hwnd;
        detail::ZOrderChanged();
        if (s.routing.focus != nullptr && GetAncestorTopLevel(s.routing.focus) != hwnd) SetFocus(nullptr);
        SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
        if (IsWindow(hwnd) && s.routing.active == hwnd && s.routing.focus == nullptr) SetFocus(hwnd);
        detail::MarkFrameDirty(hwnd);
    }
    if (s.routing.active == hwnd) detail::AccessActivated(old, hwnd);
    return old;
}

HWND GetActiveWindow() { return State().routing.active; }

HWND GetLastActivePopup(HWND hwnd) {
    const auto* w = Find(hwnd);
    if (w == nullptr) return nullptr;
    const HWND popup = w->lastActivePopup;
    if (popup != nullptr && IsWindow(popup) && IsWindowVisible(popup) && IsWindowEnabled(popup)) return popup;
    return hwnd;
}

HWND SetCapture(HWND hwnd) { return std::exchange(State().routing.capture, hwnd); }
BOOL ReleaseCapture() {
    State().routing.capture = nullptr;
    return TRUE;
}
HWND GetCapture() { return State().routing.capture; }

void SetFocusHook(FocusHook hook) { State().routing.focusHook = hook; }

namespace detail {

// A menu has the keys as a popup of its owner, which stays the active window
// (its caption drawn active) while the menu is shown.
HWND FocusMenu(HWND menu) {
    if (!CanTakeInput(menu)) return nullptr;
    return MoveFocus(menu);
}

bool AcceptsInput(HWND hwnd) {
    const Window* w = Find(hwnd);
    while (w != nullptr) {
        if ((w->style & WS_DISABLED) != 0 || (w->style & WS_VISIBLE) == 0) return false;
        // A dialog whose run has ended is only waiting to be hidden.
        if (IsTopLevel(*w)) return !RunHasEnded(HandleOf(*w));
        w = Find(w->parent);
    }
    return false;
}

HWND InputWindowFor(HWND top) {
    if (AcceptsInput(top)) return top;
    const HWND popup = GetLastActivePopup(OwnerRoot(top));
    if (AcceptsInput(popup)) return popup;
    const auto& z = State().placement.zOrder;
    for (auto it = z.rbegin(); it != z.rend(); ++it)
        if (AcceptsInput(*it)) return *it;
    return nullptr;
}

void BringInputWindowForward(HWND top) {
    auto& s = State();
    const HWND target = InputWindowFor(top);
    if (target == nullptr) return;
    if (s.routing.active != target) SetActiveWindow(target);
    if (s.routing.active != target) return;
    if (s.placement.zOrder.empty() || s.placement.zOrder.back() != target) {
        std::erase(s.placement.zOrder, target);
        s.placement.zOrder.push_back(target);
        ZOrderChanged();
        InvalidateRect(target, nullptr, FALSE);
    }
    if (s.driver != nullptr) s.driver->Raise(reinterpret_cast<std::uintptr_t>(target));
}

// After a top-level window is hidden: its owner takes the activation when it
// can, else the topmost visible enabled window.
void ActivateAfterHide(HWND hidden) {
    auto& s = State();
    if (s.routing.focus != nullptr && (s.routing.focus == hidden || IsChild(hidden, s.routing.focus))) s.routing.focus = nullptr;
    if (s.routing.active != hidden) return;
    const auto* w = Find(hidden);
    HWND next = nullptr;
    if (w != nullptr && w->owner != nullptr && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner))
        next = w->owner;
    for (auto it = s.placement.zOrder.rbegin(); next == nullptr && it != s.placement.zOrder.rend(); ++it)
        if (*it != hidden && IsWindowVisible(*it) && IsWindowEnabled(*it)) next = *it;
    s.routing.active = nullptr;
    AccessActivated(hidden, nullptr);
    if (w != nullptr) NotifyDriver(*w);
    if (w != nullptr) SendMessage(hidden, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next));
    if (next != nullptr) SetActiveWindow(next);
}

}  // namespace detail

}  // namespace ui
