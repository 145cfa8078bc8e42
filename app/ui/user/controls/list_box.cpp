// List box: sorted items, selection by arrows, Page keys, type-ahead and
// mouse, and scrolling with marks where more items lie above or below.
#include "app/ui/user/controls/controls.h"

#include <algorithm>
#include <cstring>

#include "app/ui/user/accessibility.h"
#include "app/ui/user/controls/list_items.h"
#include "app/ui/user/window.h"

namespace ui::controls {

namespace {

struct ListState final : WindowExtra {
    explicit ListState(bool sorted) : items(sorted) {}
    ListItems items;
};

ListState& StateOf(HWND hwnd) {
    if (auto* s = GetWindowExtra<ListState>(hwnd)) return *s;
    SetWindowExtra(hwnd, std::make_unique<ListState>((GetWindowLongPtr(hwnd, GWL_STYLE) & LBS_SORT) != 0));
    return *GetWindowExtra<ListState>(hwnd);
}

int VisibleRows(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return DisplayLook().ListBox(r, false).visibleRows;
}

// The parts as the driver draws them now.
display::ListParts Parts(HWND hwnd) {
    const auto& items = StateOf(hwnd).items;
    RECT r;
    GetClientRect(hwnd, &r);
    const int rows = VisibleRows(hwnd);
    return DisplayLook().ListBox(r, items.Top() > 0 || items.Top() + rows < items.Count());
}

void SelectAndNotify(HWND hwnd, int index) {
    auto& items = StateOf(hwnd).items;
    // An empty list has no index to clamp to.
    if (items.Count() == 0) return;
    index = std::clamp(index, 0, items.Count() - 1);
    if (index == items.Selected()) return;
    const int before = items.Selected();
    items.Select(index);
    detail::AccessSelectionChanged(hwnd, before, index);
    items.ShowSelected(VisibleRows(hwnd));
    InvalidateRect(hwnd, nullptr, FALSE);
    if (GetWindowLongPtr(hwnd, GWL_STYLE) & LBS_NOTIFY) NotifyParent(hwnd, LBN_SELCHANGE);
}

// The selected item, for pasting elsewhere.
void Copy(HWND hwnd) {
    const auto& items = StateOf(hwnd).items;
    if (items.Valid(items.Selected())) SetClipboardText(items.At(items.Selected()));
}

// Three rows a notch, as desktops scroll lists.
void Wheel(HWND hwnd, int delta) {
    auto& items = StateOf(hwnd).items;
    const int rows = -delta * 3 / WHEEL_DELTA;
    if (rows == 0) return;
    items.SetTop(items.Top() + rows, VisibleRows(hwnd));
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool NoSelection(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & LBS_NOSEL) != 0; }

void Click(HWND hwnd, POINT at) {
    auto& items = StateOf(hwnd).items;
    const display::ListParts parts = Parts(hwnd);
    if (parts.bar.Contains(at)) {
        // The arrows scroll a row; the rest of the bar takes the click.
        if (parts.up.Contains(at)) items.SetTop(items.Top() - 1, parts.visibleRows);
        else if (parts.down.Contains(at)) items.SetTop(items.Top() + 1, parts.visibleRows);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    if (at.y < parts.rows.top) return;
    const int index = items.Top() + (at.y - parts.rows.top) / std::max(1, parts.rowHeight);
    if (items.Valid(index) && !NoSelection(hwnd)) SelectAndNotify(hwnd, index);
}

// A list that only shows text (LBS_NOSEL): the moving keys scroll it.
bool ScrollKey(HWND hwnd, WPARAM vk) {
    auto& items = StateOf(hwnd).items;
    const int rows = VisibleRows(hwnd);
    const int page = std::max(1, rows - 1);
    int top = items.Top();
    switch (vk) {
    case VK_UP: --top; break;
    case VK_DOWN: ++top; break;
    case VK_PRIOR: top -= page; break;
    case VK_NEXT: top += page; break;
    case VK_HOME: top = 0; break;
    case VK_END: top = items.Count(); break;
    default: return false;
    }
    items.SetTop(top, rows);
    InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

LRESULT KeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
    if (NoSelection(hwnd) && ScrollKey(hwnd, vk)) return 0;
    auto& items = StateOf(hwnd).items;
    const int rows = VisibleRows(hwnd);
    const int at = items.Selected();
    switch (vk) {
    case VK_UP: SelectAndNotify(hwnd, at < 0 ? 0 : at - 1); return 0;
    case VK_DOWN: SelectAndNotify(hwnd, at < 0 ? 0 : at + 1); return 0;
    case VK_PRIOR: SelectAndNotify(hwnd, at < 0 ? 0 : at - (rows - 1 > 0 ? rows - 1 : 1)); return 0;
    case VK_NEXT: SelectAndNotify(hwnd, at < 0 ? 0 : at + (rows - 1 > 0 ? rows - 1 : 1)); return 0;
    case VK_HOME: SelectAndNotify(hwnd, 0); return 0;
    case VK_END: SelectAndNotify(hwnd, items.Count() - 1); return 0;
    case VK_INSERT:
        if (KeyIsDown(VK_CONTROL)) Copy(hwnd);
        return 0;
    default:
        if (vk == 'C' && KeyIsDown(VK_CONTROL)) {
            Copy(hwnd);
            return 0;
        }
        return DefWindowProc(hwnd, WM_KEYDOWN, vk, lParam);
    }
}

// A typed character selects the next item starting with it. The bytes after
// the first of a UTF-8 character start no item, so only the first counts.
void TypeAhead(HWND hwnd, WPARAM ch) {
    if (ch < 0x20 || ch == 0x7F || ch > 0xFF || (ch >= 0x80 && ch < 0xC0)) return;
    const auto& items = StateOf(hwnd).items;
    const int next = items.NextStartingWith(static_cast<char>(ch), items.Selected());
    if (next >= 0) SelectAndNotify(hwnd, next);
}

void Paint(HWND hwnd) {
    PaintClient(hwnd, [hwnd](display::Painter& p, RECT r) {
        auto& items = StateOf(hwnd).items;
        const int rows = VisibleRows(hwnd);
        const int shown = DisplayLook().ListBox(r, false).shownRows;
        display::ListLook look;
        for (int i = items.Top(); i < items.Count() && i < items.Top() + shown; ++i) look.items.push_back(items.At(i));
        const int selected = items.Selected() - items.Top();
        look.selected = items.Selected() >= 0 && selected >= 0 && selected < shown ? selected : -1;
        look.focused = GetFocus() == hwnd;
        // With nothing selected the mark stands where a key would start: the
        // first item, or, in a list that only shows text, the top row. A
        // selection scrolled out of view shows no mark at all.
        if (NoSelection(hwnd)) look.focusMark = 0;
        else if (items.Selected() < 0 && items.Top() == 0) look.focusMark = 0;
        look.moreAbove = items.Top() > 0;
        look.moreBelow = items.Top() + rows < items.Count();
        p.ListBox(r, look);
        if (look.focused) {
            // On the selected row, else on the first, where a key would start.
            const display::ListParts parts =
                DisplayLook().ListBox({0, 0, r.Width(), r.Height()}, look.moreAbove || look.moreBelow);
            const int row = look.selected >= 0 && look.selected < parts.visibleRows ? look.selected : 0;
            SetFocusPos(hwnd, parts.rows.left, parts.rows.top + row * parts.rowHeight);
        }
    });
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: StateOf(hwnd); return 0;
    // A list of items takes characters for type-ahead, so a letter typed
    // there is no mnemonic (Alt+letter still is); a list that only shows
    // text has nothing to select and leaves them to the dialog.
    case WM_GETDLGCODE: return NoSelection(hwnd) ? DLGC_WANTARROWS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR:
        if (!NoSelection(hwnd)) TypeAhead(hwnd, wParam);
        return 0;
    case LB_ADDSTRING: {
        const int i = StateOf(hwnd).items.Add(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        InvalidateRect(hwnd, nullptr, FALSE);
        detail::AccessChildrenChanged(hwnd);
        return i;
    }
    case LB_RESETCONTENT:
        StateOf(hwnd).items.Reset();
        InvalidateRect(hwnd, nullptr, FALSE);
        detail::AccessChildrenChanged(hwnd);
        return 0;
    case LB_GETCOUNT: return StateOf(hwnd).items.Count();
    case LB_GETTEXTLEN: {
        const auto& items = StateOf(hwnd).items;
        const int i = static_cast<int>(wParam);
        return items.Valid(i) ? static_cast<LRESULT>(items.At(i).size()) : LB_ERR;
    }
    case LB_GETTEXT: {
        const auto& items = StateOf(hwnd).items;
        const int i = static_cast<int>(wParam);
        if (!items.Valid(i) || lParam == 0) return LB_ERR;
        std::memcpy(reinterpret_cast<char*>(lParam), items.At(i).c_str(), items.At(i).size() + 1);
        return static_cast<LRESULT>(items.At(i).size());
    }
    case LB_GETCURSEL: return StateOf(hwnd).items.Selected();
    case LB_GETTOPINDEX: return StateOf(hwnd).items.Top();
    case WM_KEYDOWN: return KeyDown(hwnd, wParam, lParam);
    case WM_MOUSEWHEEL: Wheel(hwnd, static_cast<short>(HIWORD(wParam))); return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return 0;
        Click(hwnd, {static_cast<short>(LOWORD(static_cast<WPARAM>(lParam))),
                     static_cast<short>(HIWORD(static_cast<WPARAM>(lParam)))});
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace ui::controls
