// Dialogs built from templates, and their modal runs.
#include <algorithm>

#include "app/ui/user/dialog_data.h"
#include "app/ui/user/modal_loop.h"
#include "app/ui/user/placement_state.h"
#include "app/ui/user/user_state.h"

namespace ui {

using detail::DialogData;

namespace {

int Scale(int v, int num, int den) {
    const long long n = static_cast<long long>(v) * num;
    return static_cast<int>(n >= 0 ? (2 * n + den) / (2 * den) : -((-2 * n + den) / (2 * den)));
}

int ScaleUp(int v, int num, int den) {
    const long long n = static_cast<long long>(v) * num;
    return static_cast<int>((n + den - 1) / den);
}

HWND FirstTabStop(HWND dlg) { return GetNextDlgTabItem(dlg, nullptr, FALSE); }

}  // namespace

RECT MapDialogRect(HWND dlg, RECT r) {
    const auto* data = GetWindowExtra<DialogData>(dlg);
    const display::BaseUnits u = data != nullptr ? data->units : display::BaseUnits{1, 1, 1, 1};
    return {Scale(r.left, u.xNum, u.xDen), Scale(r.top, u.yNum, u.yDen), Scale(r.right, u.xNum, u.xDen),
            Scale(r.bottom, u.yNum, u.yDen)};
}

HWND CreateDialogWindow(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
    const auto& d = DisplayLook();
    const display::BaseUnits units =
        t.deviceUnits ? display::BaseUnits{1, 1, 1, 1} : d.DialogBaseUnits(t.fontName ? t.fontName : "", t.pointSize);
    const int clientW = t.deviceUnits ? t.cx : ScaleUp(t.cx, units.xNum, units.xDen);
    const int clientH = t.deviceUnits ? t.cy : ScaleUp(t.cy, units.yNum, units.yDen);
    const bool captioned = (t.style & WS_CAPTION) == WS_CAPTION;
    const auto f = captioned ? d.Frame() : display::FrameMetrics{0, 0, 0, 0};
    int x = t.deviceUnits ? t.x : Scale(t.x, units.xNum, units.xDen);
    int y = t.deviceUnits ? t.y : Scale(t.y, units.yNum, units.yDen);
    if (owner != nullptr && (t.style & DS_ABSALIGN) == 0) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        x += origin.x;
        y += origin.y;
    }
    const DWORD style = (t.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    const HWND dlg = CreateWindowEx(0, kDialogClass, t.caption, style, x, y, clientW + f.left + f.right,
                                    clientH + f.top + f.bottom, owner, 0, nullptr);
    if (dlg == nullptr) return nullptr;
    auto data = std::make_unique<DialogData>();
    data->proc = proc;
    data->param = param;
    data->templateId = t.resourceId;
    data->units = units;
    DialogData* raw = data.get();
    SetWindowExtra(dlg, std::move(data));

    for (const auto& item : t.items) {
        RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
        if (!t.deviceUnits) r = MapDialogRect(dlg, r);
        const HWND c = CreateWindowEx(0, item.className, item.text, item.style | WS_CHILD, r.left, r.top, r.Width(),
                                      r.Height(), dlg, item.id, nullptr);
        if (c != nullptr && raw->defId == 0 && std::string_view(item.className) == "Button" &&
            (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            raw->defId = item.id;
    }
    if (t.style & DS_CENTER) CenterWindowOn(dlg, WorkArea());
    return dlg;
}

LRESULT DialogBoxIndirectParam(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
    const HWND dlg = CreateDialogWindow(t, owner, proc, param);
    if (dlg == nullptr) return -1;
    const bool disabledOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);
    GetWindowExtra<DialogData>(dlg)->modal = true;

    // Centring after initialisation applies only to a dialog that its own
    // initialisation left hidden, unmoved and top-level.
    const bool visibleBefore = IsWindowVisible(dlg);
    const bool childBefore = (GetWindowLongPtr(dlg, GWL_STYLE) & WS_CHILD) != 0;
    RECT before;
    GetWindowRect(dlg, &before);
    if (SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstTabStop(dlg)), param) != 0 && IsWindow(dlg))
        SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(FirstTabStop(dlg)), 1);
    if (IsWindow(dlg)) {
        RECT after;
        GetWindowRect(dlg, &after);
        const bool childAfter = (GetWindowLongPtr(dlg, GWL_STYLE) & WS_CHILD) != 0;
        const bool placed = (t.style & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) != 0 || t.x != 0 || t.y != 0;
        if (!visibleBefore && !IsWindowVisible(dlg) && !childBefore && !childAfter && before == after && !placed &&
            (owner == nullptr || !IsWindowEnabled(owner))) {
            RECT reference = WorkArea();
            if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &reference);
            CenterWindowOn(dlg, reference);
        }
        if ((t.style & WS_VISIBLE) != 0) ShowWindow(dlg, SW_SHOWNORMAL);
    }

    LRESULT result = -1;
    detail::RunModalLoop(
        [dlg, &result] {
            const auto* data = GetWindowExtra<DialogData>(dlg);
            if (data == nullptr) return true;  // destroyed while it ran
            if (data->ended) result = data->result;
            return data->ended;
        },
        dlg);

    if (IsWindow(dlg)) {
        const bool wasActive = GetActiveWindow() == dlg;
        ShowWindow(dlg, SW_HIDE);
        if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
        if (wasActive && IsWindow(owner)) SetActiveWindow(owner);
        DestroyWindow(dlg);
    } else if (disabledOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    return result;
}

BOOL EndDialog(HWND dlg, LRESULT result) {
    auto* data = GetWindowExtra<DialogData>(dlg);
    if (data == nullptr || !data->modal) return FALSE;
    data->ended = true;
    data->result = result;
    // Wakes the modal loop when the end comes from outside any handler.
    PostMessage(dlg, WM_NULL, 0, 0);
    return TRUE;
}

bool detail::RunHasEnded(HWND dlg) {
    const auto* data = GetWindowExtra<DialogData>(dlg);
    return data != nullptr && data->modal && data->ended;
}

int DialogTemplateId(HWND dlg) {
    const auto* data = GetWindowExtra<DialogData>(dlg);
    return data != nullptr ? data->templateId : 0;
}

LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (auto* data = GetWindowExtra<DialogData>(dlg); data != nullptr && data->proc != nullptr) {
        if (const LRESULT handled = data->proc(dlg, msg, wParam, lParam)) return handled;
    }
    switch (msg) {
    case WM_CLOSE:
        SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
        return 0;
    case WM_NEXTDLGCTL: {
        HWND target;
        if (lParam != 0) target = reinterpret_cast<HWND>(wParam);
        else target = GetNextDlgTabItem(dlg, GetFocus(), wParam != 0);
        if (target == nullptr || !IsChild(dlg, target)) return 0;
        SetFocus(target);
        if (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(target, EM_SETSEL, 0, -1);
        return 0;
    }
    case WM_ACTIVATE:
        if (auto* data = GetWindowExtra<DialogData>(dlg)) {
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND f = GetFocus();
                if (f != nullptr && IsChild(dlg, f)) data->savedFocus = f;
            } else if (GetFocus() == nullptr || !IsChild(dlg, GetFocus())) {
                SendMessage(dlg, WM_SETFOCUS, 0, 0);
            }
        }
        return 0;
    case WM_SETFOCUS:
        if (IsIconic(dlg)) {
            if (GetFocus() != dlg) SetFocus(dlg);
            return 0;
        }
        if (auto* data = GetWindowExtra<DialogData>(dlg)) {
            HWND target = data->savedFocus;
            if (!IsWindow(target) || !IsChild(dlg, target) || !IsWindowEnabled(target)) target = FirstTabStop(dlg);
            if (target != nullptr) SetFocus(target);
        }
        return 0;
    default: return DefWindowProc(dlg, msg, wParam, lParam);
    }
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtr(hwnd, GWL_ID)); }

HWND GetDlgItem(HWND dlg, int id) {
    const auto* d = detail::Find(dlg);
    if (d == nullptr) return nullptr;
    const auto& table = detail::State().table;
    for (HWND c : d->children) {
        const detail::Window* w = table.FoundLately(c);
        if (w == nullptr) w = detail::Find(c);
        if (w != nullptr && w->ctrlId == id) return c;
    }
    return nullptr;
}

BOOL SetDlgItemText(HWND dlg, int id, const char* text) {
    const HWND c = GetDlgItem(dlg, id);
    return c != nullptr ? SetWindowText(c, text) : FALSE;
}

UINT GetDlgItemText(HWND dlg, int id, char* buf, int max) {
    const HWND c = GetDlgItem(dlg, id);
    if (c == nullptr) {
        if (buf != nullptr && max > 0) buf[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(c, buf, max));
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(dlg, id), msg, wParam, lParam);
}

HWND GetNextDlgTabItem(HWND dlg, HWND from, BOOL previous) {
    std::vector<HWND> stops;
    for (HWND c : GetChildren(dlg))
        if ((GetWindowLongPtr(c, GWL_STYLE) & WS_TABSTOP) != 0 && IsWindowVisible(c) && IsWindowEnabled(c))
            stops.push_back(c);
    if (stops.empty()) return nullptr;
    const auto children = GetChildren(dlg);
    const auto at = std::find(children.begin(), children.end(), from);
    if (at == children.end()) return previous ? stops.back() : stops.front();
    const auto index = static_cast<std::size_t>(at - children.begin());
    const std::size_t n = children.size();
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t i = previous ? (index + n - step) % n : (index + step) % n;
        if (std::find(stops.begin(), stops.end(), children[i]) != stops.end()) return children[i];
    }
    return from;
}

void CenterWindowOn(HWND hwnd, RECT reference) {
    // A compositor centres a dialog over the owner the driver names to it.
    if (!detail::ProgramPlaces()) return;
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return;
    const RECT work = WorkArea();
    const int w = r.Width(), h = r.Height();
    int x = (reference.left + reference.right) / 2 - w / 2;
    int y = (reference.top + reference.bottom) / 2 - h / 2;
    if (x + w > work.right) x = work.right - w;
    if (y + h > work.bottom) y = work.bottom - h;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    MoveWindow(hwnd, x, y, w, h, FALSE);
    // Its place is the reference's centre, even where the screen is too small
    // to put it there now.
    auto* win = detail::Find(hwnd);
    if (win != nullptr && work.Width() > 0 && work.Height() > 0)
        win->home = std::pair{((reference.left + reference.right) / 2.0 - work.left) / work.Width(),
                              ((reference.top + reference.bottom) / 2.0 - work.top) / work.Height()};
}

}  // namespace ui
