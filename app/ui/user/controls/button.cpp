// Push buttons: pressed look, click by Space, mouse, BM_CLICK; Enter is the
// dialog manager's.
#include "app/ui/user/controls/controls.h"

#include "app/ui/user/window.h"

namespace ui::controls {

namespace {

struct ButtonState final : WindowExtra {
    bool pressed = false;
};

ButtonState& StateOf(HWND hwnd) {
    if (auto* s = GetWindowExtra<ButtonState>(hwnd)) return *s;
    SetWindowExtra(hwnd, std::make_unique<ButtonState>());
    return *GetWindowExtra<ButtonState>(hwnd);
}

void Click(HWND hwnd) { NotifyParent(hwnd, BN_CLICKED); }

void Press(HWND hwnd, bool pressed) {
    auto& s = StateOf(hwnd);
    if (s.pressed == pressed) return;
    s.pressed = pressed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    if ((style & BS_TYPEMASK) == BS_GROUPBOX) return GroupBoxProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: StateOf(hwnd); return 0;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_PAINT:
        PaintClient(hwnd, [&](display::Painter& p, RECT r) {
            display::ButtonLook look;
            look.isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
            look.focused = GetFocus() == hwnd;
            look.pressed = StateOf(hwnd).pressed;
            look.enabled = IsWindowEnabled(hwnd);
            p.PushButton(r, WindowText(hwnd), look);
            if (look.focused) {
                const RECT label = DisplayLook().PushButtonLabel({0, 0, r.Width(), r.Height()}, WindowText(hwnd),
                                                                 look.isDefault);
                SetFocusPos(hwnd, label.left, label.top);
            }
        });
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            // Terminals report no key release, so Space clicks at once.
            Click(hwnd);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return 0;
        SetCapture(hwnd);
        Press(hwnd, true);
        return 0;
    case WM_LBUTTONUP: {
        const bool wasPressed = StateOf(hwnd).pressed;
        if (GetCapture() == hwnd) ReleaseCapture();
        Press(hwnd, false);
        RECT r;
        GetClientRect(hwnd, &r);
        const POINT pt{static_cast<short>(LOWORD(static_cast<WPARAM>(lParam))),
                       static_cast<short>(HIWORD(static_cast<WPARAM>(lParam)))};
        if (wasPressed && r.Contains(pt)) Click(hwnd);
        return 0;
    }
    case WM_KILLFOCUS: Press(hwnd, false); return 0;
    case BM_CLICK: Click(hwnd); return 0;
    case BM_SETSTYLE:
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace ui::controls
