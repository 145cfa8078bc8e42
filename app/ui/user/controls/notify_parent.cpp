#include "app/ui/user/controls/controls.h"

#include "app/ui/user/window.h"

namespace ui::controls {

void NotifyParent(HWND control, WORD code) {
    SendMessage(GetParent(control), WM_COMMAND,
                MAKEWPARAM(static_cast<unsigned>(GetWindowLongPtr(control, GWL_ID)), code),
                reinterpret_cast<LPARAM>(control));
}

}  // namespace ui::controls
