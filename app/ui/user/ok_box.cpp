#include "app/ui/user/ok_box.h"

#include "app/ui/user/window.h"

namespace ui {

namespace {

constexpr const char* kDialogFont = "MS Sans Serif";
constexpr int kDialogFontSize = 8;

}  // namespace

display::Size OkButtonSize() {
    const display::BaseUnits u = DisplayLook().DialogBaseUnits(kDialogFont, kDialogFontSize);
    return {(50 * u.xNum + u.xDen - 1) / u.xDen, (14 * u.yNum + u.yDen - 1) / u.yDen};
}

DialogItemTemplate OkButton(int clientWidth, int top) {
    const display::Size size = OkButtonSize();
    return {"Button", "OK", IDOK, static_cast<short>((clientWidth - size.cx) / 2), static_cast<short>(top),
            static_cast<short>(size.cx), static_cast<short>(size.cy),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON};
}

DialogTemplate OkBoxTemplate(const char* caption, int clientWidth, int clientHeight,
                             std::span<const DialogItemTemplate> items) {
    return {0,
            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME,
            0,
            0,
            static_cast<short>(clientWidth),
            static_cast<short>(clientHeight),
            caption,
            kDialogFont,
            kDialogFontSize,
            items,
            true};
}

LRESULT EndOkBox(HWND dlg, WPARAM wParam) {
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dlg, IDOK);
    return TRUE;
}

}  // namespace ui
