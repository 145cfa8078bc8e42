// The dialog manager: keys are routed in one order, the focused control
// first (as far as it asks for them), then navigation and mnemonics, then
// the default push button.
#include <algorithm>
#include <cctype>

#include "app/ui/text/text.h"
#include "app/ui/user/dialog_data.h"
#include "app/ui/user/window_table.h"

namespace ui {

using detail::DialogData;

namespace {

bool IsKeyMessage(UINT m) { return m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSKEYDOWN || m == WM_SYSCHAR; }

void FocusControl(HWND ctl) {
    // The user moves the focus, even onto the control that has it: a text
    // read first is read.
    ReadFirst(nullptr);
    SetFocus(ctl);
    if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, -1);
}

bool IsGroupBox(HWND hwnd) {
    return GetClassName(hwnd) == "Button" && (GetWindowLongPtr(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The next (or previous) control of the focused one's group that can take
// the focus; groups start at WS_GROUP.
HWND NextInGroup(HWND dlg, HWND from, bool previous) {
    const auto children = GetChildren(dlg);
    const auto at = std::find(children.begin(), children.end(), from);
    if (at == children.end()) return nullptr;
    auto groupStart = at;
    while (groupStart != children.begin() && (GetWindowLongPtr(*groupStart, GWL_STYLE) & WS_GROUP) == 0) --groupStart;
    auto groupEnd = at + 1;
    while (groupEnd != children.end() && (GetWindowLongPtr(*groupEnd, GWL_STYLE) & WS_GROUP) == 0) ++groupEnd;
    const std::vector<HWND> group(groupStart, groupEnd);
    const auto self = std::find(group.begin(), group.end(), from) - group.begin();
    const auto n = static_cast<long>(group.size());
    for (long step = 1; step < n; ++step) {
        const HWND c = group[static_cast<std::size_t>(((self + (previous ? -step : step)) % n + n) % n)];
        if (!IsWindowVisible(c) || !IsWindowEnabled(c) || IsGroupBox(c)) continue;
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) continue;
        return c;
    }
    return nullptr;
}

void SendCommand(HWND dlg, int id) {
    const HWND ctl = GetDlgItem(dlg, id);
    if (ctl != nullptr && !IsWindowEnabled(ctl)) return;
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

// A mnemonic on a static text or group box moves the focus to the next tab
// stop after it; on a button it presses the button.
bool Mnemonic(HWND dlg, char letter) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const auto children = GetChildren(dlg);
    const HWND focus = GetFocus();
    auto start = std::find(children.begin(), children.end(), focus);
    const std::size_t n = children.size();
    const std::size_t from = start == children.end() ? n - 1 : static_cast<std::size_t>(start - children.begin());
    for (std::size_t step = 1; step <= n; ++step) {
        const HWND c = children[(from + step) % n];
        if (!IsWindowVisible(c) || !IsWindowEnabled(c)) continue;
        const LONG_PTR style = GetWindowLongPtr(c, GWL_STYLE);
        const std::string cls = GetClassName(c);
        if (cls != "Static" && cls != "Button") continue;  // an edit's text is content, not a label
        if (cls == "Static" && (style & SS_NOPREFIX) != 0) continue;
        if (text::MnemonicChar(WindowText(c)) != letter) continue;
        const LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
        if ((code & DLGC_STATIC) != 0 || IsGroupBox(c)) {
            // Statics take no focus: the control after it does.
            const auto at = std::find(children.begin(), children.end(), c);
            for (auto it = at + 1; it != children.end(); ++it)
                if ((GetWindowLongPtr(*it, GWL_STYLE) & WS_TABSTOP) != 0 && IsWindowVisible(*it) &&
                    IsWindowEnabled(*it)) {
                    FocusControl(*it);
                    return true;
                }
            return true;
        }
        if (code & DLGC_BUTTON) {
            ReadFirst(nullptr);
            SetFocus(c);
            SendMessage(c, BM_CLICK, 0, 0);
            return true;
        }
        FocusControl(c);
        return true;
    }
    return false;
}

}  // namespace

namespace detail {

bool IsPushButton(HWND hwnd) {
    if (GetClassName(hwnd) != "Button") return false;
    const auto type = GetWindowLongPtr(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void DialogFocusHook(HWND, HWND newFocus) {
    if (newFocus == nullptr) return;
    const HWND dlg = GetAncestorTopLevel(newFocus);
    auto* data = GetWindowExtra<DialogData>(dlg);
    if (data == nullptr || dlg == newFocus) return;
    // The control to give the focus back to when the dialog is active again,
    // even when the focus is lost by disabling the dialog.
    data->savedFocus = newFocus;
    const bool onButton = IsPushButton(newFocus);
    for (HWND c : GetChildren(dlg)) {
        if (!IsPushButton(c)) continue;
        const bool shouldBeDefault = onButton ? c == newFocus : GetDlgCtrlID(c) == data->defId;
        const bool isDefault = (GetWindowLongPtr(c, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (shouldBeDefault != isDefault)
            SendMessage(c, BM_SETSTYLE, shouldBeDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

}  // namespace detail

BOOL IsDialogMessage(HWND dlg, MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr || (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd))) return FALSE;
    if (!IsKeyMessage(msg->message) || IsIconic(dlg)) {
        DispatchMessage(msg);
        return TRUE;
    }
    const LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    const auto* data = GetWindowExtra<DialogData>(dlg);
    const bool plain = !KeyIsDown(VK_CONTROL) && !KeyIsDown(VK_MENU);
    switch (msg->message) {
    case WM_KEYDOWN:
        switch (msg->wParam) {
        case VK_TAB:
            if ((code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0 || !plain) break;
            if (HWND next = GetNextDlgTabItem(dlg, GetFocus(), KeyIsDown(VK_SHIFT))) FocusControl(next);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) != 0) break;
            if (HWND next = NextInGroup(dlg, GetFocus(), msg->wParam == VK_LEFT || msg->wParam == VK_UP))
                FocusControl(next);
            return TRUE;
        case VK_RETURN: {
            if ((code & DLGC_WANTALLKEYS) != 0) break;
            const HWND focus = GetFocus();
            int id = data != nullptr && data->defId != 0 ? data->defId : IDOK;
            if (focus != nullptr && detail::IsPushButton(focus)) id = GetDlgCtrlID(focus);
            SendCommand(dlg, id);
            return TRUE;
        }
        case VK_ESCAPE:
            if ((code & DLGC_WANTALLKEYS) != 0) break;
            SendCommand(dlg, IDCANCEL);
            return TRUE;
        default: break;
        }
        break;
    case WM_CHAR:
        if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0) break;
        if (msg->wParam > 0x20 && msg->wParam < 0x7F && Mnemonic(dlg, static_cast<char>(msg->wParam))) return TRUE;
        break;
    case WM_SYSCHAR:
        if (msg->wParam > 0x20 && msg->wParam < 0x7F) Mnemonic(dlg, static_cast<char>(msg->wParam));
        return TRUE;
    default: break;
    }
    DispatchMessage(msg);
    return TRUE;
}

}  // namespace ui
