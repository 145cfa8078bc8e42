#include "app/ui/user/modal_loop.h"

#include "app/ui/user/dialog.h"

namespace ui::detail {

void RunModalLoop(const std::function<bool()>& ended, HWND dialog) {
    while (!ended()) {
        MSG m;
        if (!GetMessage(&m)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        if (dialog == nullptr || !IsDialogMessage(dialog, &m)) DispatchMessage(&m);
    }
}

}  // namespace ui::detail
