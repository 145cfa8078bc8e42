// Group boxes: a frame with a caption around other controls; never focused.
#include "app/ui/user/controls/controls.h"

#include "app/ui/user/window.h"

namespace ui::controls {

LRESULT GroupBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT:
        PaintClient(hwnd, [hwnd](display::Painter& p, RECT r) { p.GroupFrame(r, WindowText(hwnd)); });
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace ui::controls
