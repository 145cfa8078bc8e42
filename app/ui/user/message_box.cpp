// Message boxes: a dialog built at run time around its wrapped text, with an
// icon mark and the OK button, run modally like any dialog.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "app/ui/text/text.h"
#include "app/ui/user/dialog.h"
#include "app/ui/user/dialog_data.h"
#include "app/ui/user/ok_box.h"

namespace ui {

namespace {

constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;

const display::IconResource kInformationIcon{{}, {}, nullptr, 0, 0, display::IconMark::Information};
const display::IconResource kExclamationIcon{{}, {}, nullptr, 0, 0, display::IconMark::Exclamation};

struct BoxParams {
    HICON icon;
};

LRESULT BoxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        const auto* p = reinterpret_cast<const BoxParams*>(lParam);
        if (p->icon != nullptr) SendDlgItemMessage(dlg, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(p->icon), 0);
        if (auto* data = GetWindowExtra<detail::DialogData>(dlg)) data->alert = true;
        // The button takes the keys, but a reader reads the message first.
        SetFocus(GetDlgItem(dlg, IDOK));
        ReadFirst(GetDlgItem(dlg, kTextId));
        return FALSE;
    }
    case WM_COMMAND: return EndOkBox(dlg, wParam);
    default: return FALSE;
    }
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    if (!HasDisplay()) {
        // Past the end of the run (an object destroyed at exit) there is no
        // screen left: the message still reaches the user.
        // Its text may carry an answer or a name typed: escaped line by line.
        std::string said = text::VisibleForErrors(caption != nullptr ? caption : "Error") + ": ";
        const std::string_view body = text != nullptr ? text : "";
        for (std::size_t start = 0;;) {
            const std::size_t nl = body.find('\n', start);
            said += text::VisibleForErrors(body.substr(start, nl == std::string_view::npos ? nl : nl - start));
            if (nl == std::string_view::npos) break;
            said += '\n';
            start = nl + 1;
        }
        std::fprintf(stderr, "%s\n", said.c_str());
        return IDOK;
    }
    const auto& d = DisplayLook();
    const std::string body = text != nullptr ? text : "";
    const std::string title = caption != nullptr ? caption : "Error";
    const int lh = d.LineHeight();
    const RECT work = WorkArea();
    const display::MessageBoxMetrics metrics = d.MessageBox();

    const auto iconType = type & MB_ICONMASK;
    HICON icon = iconType == MB_ICONINFORMATION ? &kInformationIcon
                 : (iconType == MB_ICONEXCLAMATION || iconType == MB_ICONHAND) ? &kExclamationIcon
                                                                                : nullptr;
    const display::Size mark = icon == nullptr ? display::Size{0, 0} : metrics.mark;
    const int margin = metrics.margin, vmargin = metrics.gap;
    const int maxText = d.MessageBoxTextWidth(work.Width(), mark.cx);
    const auto measure = [&d](std::string_view t) { return d.TextWidth(t); };
    const auto lines = text::WrapText(body, maxText, measure);
    int textW = 0;
    for (const auto& l : lines) textW = std::max(textW, measure(l));
    const int textH = static_cast<int>(lines.size()) * lh;

    const display::Size button = OkButtonSize();
    const int buttonW = button.cx, buttonH = button.cy;
    const int textX = margin + (mark.cx > 0 ? mark.cx + margin : 0);
    const int bodyH = std::max(mark.cy, textH);
    const int clientW = std::max({textX + textW + margin, buttonW + 2 * margin, measure(title) + metrics.captionRoom});
    const int buttonY = vmargin + bodyH + vmargin;
    const int clientH = buttonY + buttonH + metrics.bottom;

    const std::array<DialogItemTemplate, 3> items{{
        {"Static", "", kIconId, static_cast<short>(margin), static_cast<short>(vmargin), static_cast<short>(mark.cx),
         static_cast<short>(mark.cy), WS_CHILD | WS_VISIBLE | SS_ICON},
        {"Static", body.c_str(), kTextId, static_cast<short>(textX),
         static_cast<short>(vmargin + (bodyH - textH) / 2), static_cast<short>(textW + metrics.textSlack), static_cast<short>(textH),
         WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
        OkButton(clientW, buttonY),
    }};
    const DialogTemplate box = OkBoxTemplate(title.c_str(), clientW, clientH, items);
    BoxParams params{icon};
    const LRESULT r = DialogBoxIndirectParam(box, owner, BoxProc, reinterpret_cast<LPARAM>(&params));
    return r == IDOK ? IDOK : 0;
}

}  // namespace ui
