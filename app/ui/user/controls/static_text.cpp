// Static texts (left, centred or right aligned, '&' mnemonics) and icons.
#include "app/ui/user/controls/controls.h"

#include "app/ui/user/window.h"

namespace ui::controls {

namespace {

struct StaticState final : WindowExtra {
    HICON icon = nullptr;
};

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    switch (msg) {
    case WM_CREATE: SetWindowExtra(hwnd, std::make_unique<StaticState>()); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case STM_SETICON: {
        auto* s = GetWindowExtra<StaticState>(hwnd);
        if (s == nullptr) return 0;
        HICON old = s->icon;
        s->icon = reinterpret_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: {
        const auto* s = GetWindowExtra<StaticState>(hwnd);
        return s != nullptr ? reinterpret_cast<LRESULT>(s->icon) : 0;
    }
    case WM_PAINT:
        PaintClient(hwnd, [&](display::Painter& p, RECT r) {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                const auto* s = GetWindowExtra<StaticState>(hwnd);
                if (s != nullptr && s->icon != nullptr) {
                    if (s->icon->mark != display::IconMark::NoMark) p.MarkIcon(r, s->icon->mark);
                    else p.Icon({r.left, r.top}, s->icon);
                }
            } else {
                display::TextLook look;
                const DWORD type = style & SS_TYPEMASK;
                look.align = type == SS_RIGHT ? display::Align::Right
                             : type == SS_CENTER ? display::Align::Center
                                                 : display::Align::Left;
                look.enabled = IsWindowEnabled(hwnd);
                look.mnemonics = (style & SS_NOPREFIX) == 0;
                look.wrap = true;
                p.Text(r, WindowText(hwnd), look);
            }
        });
        return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace ui::controls
