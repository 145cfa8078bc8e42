// The system menu of a top-level window and its popup, which runs a nested
// loop like any modal run, so posted messages keep being dispatched.
#include <algorithm>
#include <cctype>

#include "app/ui/text/text.h"
#include "app/ui/user/controls/controls.h"
#include "app/ui/user/menu.h"
#include "app/ui/user/modal_loop.h"
#include "app/ui/user/user_state.h"

namespace ui {

using detail::Find;

namespace {

std::vector<detail::MenuItem> DefaultItems() {
    return {{SC_RESTORE, "&Restore", 0}, {SC_MOVE, "&Move", 0},          {SC_SIZE, "&Size", 0},
            {SC_MINIMIZE, "Mi&nimize", 0}, {SC_MAXIMIZE, "Ma&ximize", 0}, {0, "", 0},
            {SC_CLOSE, "&Close  Alt+F4", 0}};
}

std::vector<detail::MenuItem>* ItemsOf(HWND hwnd) {
    auto* w = Find(hwnd);
    if (w == nullptr || (w->style & WS_SYSMENU) == 0) return nullptr;
    if (!w->systemMenu) w->systemMenu = std::make_unique<std::vector<detail::MenuItem>>(DefaultItems());
    return w->systemMenu.get();
}

// Greyed by what the window is: a dialog cannot be sized or maximised, and
// only an icon can be restored. Where the compositor places windows, the
// keyboard cannot move one: it takes a move only from a pointer's press.
bool GreyedByState(HWND hwnd, UINT command) {
    const auto style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    const bool iconic = (style & WS_MINIMIZE) != 0;
    switch (command) {
    case SC_RESTORE: return !iconic;
    case SC_MOVE: return iconic || !detail::ProgramPlaces();  // an icon's place is the layer's
    case SC_SIZE: return (style & WS_THICKFRAME) == 0 || iconic;
    case SC_MINIMIZE: return (style & WS_MINIMIZEBOX) == 0 || iconic;
    case SC_MAXIMIZE: return (style & WS_MAXIMIZEBOX) == 0;
    default: return false;
    }
}

HWND WindowOfMenu(HMENU menu) { return reinterpret_cast<HWND>(menu); }

struct MenuState final : WindowExtra {
    HWND target = nullptr;
    std::vector<detail::MenuItem> items;
    std::vector<bool> grayed;
    int highlighted = 0;
    bool done = false;
    UINT chosen = 0;
};

void Choose(MenuState& m, int index) {
    if (index < 0 || index >= static_cast<int>(m.items.size())) return;
    if (m.items[static_cast<std::size_t>(index)].text.empty() || m.grayed[static_cast<std::size_t>(index)]) return;
    m.chosen = m.items[static_cast<std::size_t>(index)].command;
    m.done = true;
}

void Step(MenuState& m, int direction) {
    const int n = static_cast<int>(m.items.size());
    for (int i = 1; i <= n; ++i) {
        const int at = ((m.highlighted + direction * i) % n + n) % n;
        if (!m.items[static_cast<std::size_t>(at)].text.empty()) {
            m.highlighted = at;
            return;
        }
    }
}

}  // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    auto* items = ItemsOf(hwnd);
    if (items == nullptr) return nullptr;
    if (revert) *items = DefaultItems();
    return reinterpret_cast<HMENU>(hwnd);
}

int EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    auto* items = ItemsOf(WindowOfMenu(menu));
    if (items == nullptr) return -1;
    for (std::size_t i = 0; i < items->size(); ++i) {
        auto& item = (*items)[i];
        const bool match = (flags & MF_BYPOSITION) != 0 ? i == id : item.command == id && !item.text.empty();
        if (!match) continue;
        const int previous = static_cast<int>(item.flags & (MF_GRAYED | MF_DISABLED));
        item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
        return previous;
    }
    return -1;
}

int GetMenuState(HMENU menu, UINT id, UINT flags) {
    const HWND hwnd = WindowOfMenu(menu);
    auto* items = ItemsOf(hwnd);
    if (items == nullptr) return -1;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        const bool match = (flags & MF_BYPOSITION) != 0 ? i == id : item.command == id && !item.text.empty();
        if (!match) continue;
        if (item.text.empty()) return MF_SEPARATOR;
        return static_cast<int>(item.flags | (GreyedByState(hwnd, item.command) ? MF_GRAYED : 0));
    }
    return -1;
}

namespace controls {

LRESULT MenuPopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* m = GetWindowExtra<MenuState>(hwnd);
    if (m == nullptr) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_KEYDOWN: {
        const int before = m->highlighted;
        if (wParam == VK_UP) Step(*m, -1);
        else if (wParam == VK_DOWN) Step(*m, 1);
        else if (wParam == VK_RETURN) Choose(*m, m->highlighted);
        else if (wParam == VK_ESCAPE) m->done = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        detail::AccessSelectionChanged(hwnd, before, m->highlighted);
        return 0;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
        const char letter = static_cast<char>(std::tolower(static_cast<int>(wParam & 0xFF)));
        for (std::size_t i = 0; i < m->items.size(); ++i)
            if (text::MnemonicChar(m->items[i].text) == letter) Choose(*m, static_cast<int>(i));
        return 0;
    }
    case WM_LBUTTONDOWN: {
        RECT r;
        GetClientRect(hwnd, &r);
        const POINT pt{static_cast<short>(LOWORD(static_cast<WPARAM>(lParam))),
                       static_cast<short>(HIWORD(static_cast<WPARAM>(lParam)))};
        if (!r.Contains(pt)) {
            m->done = true;  // a press outside closes the menu
            return 0;
        }
        Choose(*m, display::MenuItemAt(DisplayLook(), r, static_cast<int>(m->items.size()), pt));
        return 0;
    }
    case WM_KILLFOCUS: m->done = true; return 0;
    case WM_PAINT:
        PaintClient(hwnd, [hwnd, m](display::Painter& p, RECT r) {
            display::MenuLook look;
            for (const auto& item : m->items) look.items.push_back(item.text);
            look.grayed = m->grayed;
            look.highlighted = m->highlighted;
            p.Menu(r, look);
            if (look.highlighted >= 0) {
                const RECT item = DisplayLook().MenuItem({0, 0, r.Width(), r.Height()}, look.highlighted);
                SetFocusPos(hwnd, item.left, item.top);
            }
        });
        return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace controls

namespace detail {

bool ViewMenu(HWND popup, MenuView& view) {
    const auto* m = GetWindowExtra<MenuState>(popup);
    if (m == nullptr) return false;
    view.texts.clear();
    for (const auto& item : m->items) view.texts.push_back(item.text);
    view.grayed = m->grayed;
    view.highlighted = m->highlighted;
    return true;
}

bool ChooseMenuItem(HWND popup, int index) {
    auto* m = GetWindowExtra<MenuState>(popup);
    if (m == nullptr) return false;
    Choose(*m, index);
    // The menu's loop looks again once it has a message.
    PostMessage(popup, WM_NULL, 0, 0);
    return m->done;
}

UINT TrackSystemMenu(HWND hwnd) {
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (menu == nullptr || !IsWindowEnabled(hwnd)) return 0;
    auto state = std::make_unique<MenuState>();
    state->target = hwnd;
    state->items = *ItemsOf(hwnd);
    std::vector<std::string_view> texts;
    for (const auto& item : state->items) {
        state->grayed.push_back(!item.text.empty() && (GetMenuState(menu, item.command, MF_BYCOMMAND) & MF_GRAYED));
        texts.push_back(item.text);
    }
    state->highlighted = -1;
    Step(*state, 1);

    RECT win;
    GetWindowRect(hwnd, &win);
    const display::Size size = DisplayLook().MenuSize(texts);
    const int w = size.cx, h = size.cy;
    const RECT work = WorkArea();
    const display::Point at = DisplayLook().SystemMenuAt(win);
    // A compositor keeps a popup on the screen itself.
    const bool clamp = detail::ProgramPlaces();
    const int x = clamp ? std::clamp(at.x, work.left, std::max(work.left, work.right - w)) : at.x;
    const int y = clamp ? std::clamp(at.y, work.top, std::max(work.top, work.bottom - h)) : at.y;
    const HWND popup = CreateWindowEx(0, "#32768", "", WS_POPUP, x, y, w, h, hwnd, 0, nullptr);
    if (popup == nullptr) return 0;
    SetWindowExtra(popup, std::move(state));
    if (GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
    ShowWindow(popup, SW_SHOWNA);
    const HWND before = detail::FocusMenu(popup);
    SetCapture(popup);

    UINT chosen = 0;
    RunModalLoop([popup, &chosen] {
        const auto* m = GetWindowExtra<MenuState>(popup);
        if (m == nullptr) return true;  // destroyed while it ran
        if (m->done) chosen = m->chosen;
        return m->done;
    });
    if (GetCapture() == popup) ReleaseCapture();
    DestroyWindow(popup);
    if (IsWindow(hwnd) && IsWindowEnabled(hwnd)) {
        SetActiveWindow(hwnd);
        // The owner stayed active: its focus comes back as the menu had found it.
        if (GetActiveWindow() == hwnd && GetFocus() == nullptr)
            SetFocus(IsWindow(before) && GetAncestorTopLevel(before) == hwnd ? before : hwnd);
    }
    return chosen;
}

}  // namespace detail

}  // namespace ui
