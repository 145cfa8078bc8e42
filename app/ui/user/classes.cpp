#include "app/ui/user/controls/controls.h"
#include "app/ui/user/dialog.h"
#include "app/ui/user/dialog_data.h"

namespace ui {

void RegisterStandardClasses() {
    RegisterWindowClass(kDialogClass, DefDlgProc);
    RegisterWindowClass("Button", controls::ButtonProc);
    RegisterWindowClass("Static", controls::StaticProc);
    RegisterWindowClass("Edit", controls::EditProc);
    RegisterWindowClass("ListBox", controls::ListBoxProc);
    RegisterWindowClass("#32768", controls::MenuPopupProc);
    SetFocusHook(detail::DialogFocusHook);
}

}  // namespace ui
