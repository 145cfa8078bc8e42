// The system menu's Move: the arrow keys move the window by the look's
// step, Enter keeps the place, Esc puts the window back; it never leaves
// the work area. Its own nested loop, like the platform's, takes the keys
// before any window sees them.
#include <algorithm>

#include "app/ui/display/virtual_keys.h"
#include "app/ui/user/user_state.h"

namespace ui::detail {

namespace {

using namespace display::keys;

bool ForWindow(HWND hwnd, const MSG& m) { return m.hwnd == hwnd || IsChild(hwnd, m.hwnd); }

bool IsKey(UINT msg) { return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_CHAR || msg == WM_SYSCHAR; }

// The window's rectangle moved by (dx, dy), kept inside the work area.
RECT Moved(RECT r, int dx, int dy) {
    const RECT work = WorkArea();
    const int x = std::clamp(r.left + dx, work.left, std::max(work.left, work.right - r.Width()));
    const int y = std::clamp(r.top + dy, work.top, std::max(work.top, work.bottom - r.Height()));
    return r.Offset(x - r.left, y - r.top);
}

void Place(HWND hwnd, RECT r) {
    RECT now;
    GetWindowRect(hwnd, &now);
    if (now.left != r.left || now.top != r.top) MoveWindow(hwnd, r.left, r.top, r.Width(), r.Height(), FALSE);
}

}  // namespace

void TrackKeyboardMove(HWND hwnd) {
    if (!IsWindow(hwnd) || IsIconic(hwnd) || !IsWindowEnabled(hwnd)) return;
    // Nothing the keys did would move it; the loop would only hold them.
    if (!ProgramPlaces()) return;
    RECT start;
    GetWindowRect(hwnd, &start);
    const display::Size step = DisplayLook().MoveStep();
    while (IsWindow(hwnd)) {
        MSG m;
        if (!GetMessage(&m)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        if (IsKey(m.message) && ForWindow(hwnd, m)) {
            if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) continue;
            RECT r;
            GetWindowRect(hwnd, &r);
            switch (m.wParam) {
            case VK_LEFT: Place(hwnd, Moved(r, -step.cx, 0)); break;
            case VK_RIGHT: Place(hwnd, Moved(r, step.cx, 0)); break;
            case VK_UP: Place(hwnd, Moved(r, 0, -step.cy)); break;
            case VK_DOWN: Place(hwnd, Moved(r, 0, step.cy)); break;
            case VK_RETURN: return;
            case VK_ESCAPE: Place(hwnd, start); return;
            default: break;  // the move holds the keyboard until it ends
            }
            continue;
        }
        // A press anywhere ends the move where it is, and then counts.
        const bool press = m.message == WM_LBUTTONDOWN;
        DispatchMessage(&m);
        if (press) return;
    }
}

}  // namespace ui::detail
