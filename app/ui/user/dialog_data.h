// What the dialog manager keeps per dialog. Internal to app/ui/user.
#pragma once

#include "app/ui/display/driver.h"
#include "app/ui/user/dialog.h"

namespace ui::detail {

struct DialogData final : WindowExtra {
    DLGPROC proc = nullptr;
    LPARAM param = 0;
    int templateId = 0;
    int defId = 0;  // the template's default push button
    display::BaseUnits units{1, 1, 1, 1};
    bool modal = false;
    bool alert = false;  // a message box
    bool ended = false;
    LRESULT result = 0;
    HWND savedFocus = nullptr;
};

bool IsPushButton(HWND hwnd);
// A modal dialog whose run has ended and that waits to be hidden.
bool RunHasEnded(HWND dlg);
void DialogFocusHook(HWND oldFocus, HWND newFocus);

}  // namespace ui::detail
