// The help topic's window: a dialog built at run time, like a message box,
// but with the text in a list box that only scrolls, so that a topic of any
// length fits the terminal or the screen.
#include "app/ui/user/help_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/ui/text/text.h"
#include "app/ui/user/dialog.h"
#include "app/ui/user/ok_box.h"

namespace ui {

namespace {

constexpr int kTextId = 100;
constexpr int kWidestLine = 72;  // characters

struct HelpParams {
    const std::vector<std::string>* lines;
};

LRESULT HelpProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        const auto* p = reinterpret_cast<const HelpParams*>(lParam);
        for (const std::string& line : *p->lines)
            SendDlgItemMessage(dlg, kTextId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        // The arrows and Page keys scroll at once.
        SetFocus(GetDlgItem(dlg, kTextId));
        return FALSE;
    }
    case WM_COMMAND: return EndOkBox(dlg, wParam);
    default: return FALSE;
    }
}

}  // namespace

void ShowHelpTopic(HWND owner, std::string_view topic) {
    while (!topic.empty() && topic.front() == '\n') topic.remove_prefix(1);
    const std::size_t eol = topic.find('\n');
    const std::string caption(topic.substr(0, eol));
    std::string_view body = eol == std::string_view::npos ? std::string_view() : topic.substr(eol + 1);
    while (!body.empty() && body.front() == '\n') body.remove_prefix(1);
    while (!body.empty() && body.back() == '\n') body.remove_suffix(1);

    const auto& d = DisplayLook();
    const int cw = std::max(1, d.TextWidth("x"));
    const int lh = std::max(1, d.LineHeight());
    const RECT work = WorkArea();
    const display::FrameMetrics frame = d.Frame();
    const display::MessageBoxMetrics metrics = d.MessageBox();
    const int margin = metrics.margin, vmargin = metrics.gap;
    const display::Size button = OkButtonSize();
    const int buttonW = button.cx, buttonH = button.cy;
    const int maxClientW = work.Width() - frame.left - frame.right;
    const int maxClientH = work.Height() - frame.top - frame.bottom;

    // What the look draws around the rows of a list that scrolls.
    const display::Size chrome = d.ListChrome(true);
    const int chromeW = chrome.cx, chromeH = chrome.cy;
    // As wide as a line of kWidestLine characters, or as the screen allows;
    // a blank's width is kept free so that no text touches the scroll bar.
    const int listW = std::max(buttonW, std::min(maxClientW - 2 * margin, kWidestLine * cw + chromeW));
    const auto measure = [&d](std::string_view t) { return d.TextWidth(t); };
    const int textW = std::max(cw, listW - chromeW - measure(" "));
    const std::vector<std::string> lines = text::WrapText(body, textW, measure);
    const int maxRows = std::max(1, (maxClientH - 2 * vmargin - buttonH - metrics.bottom - chromeH) / lh);
    const int rows = std::clamp(static_cast<int>(lines.size()), 1, maxRows);
    const int listH = rows * lh + chromeH;
    const int clientW = listW + 2 * margin;
    const int buttonY = vmargin + listH + vmargin;
    const int clientH = buttonY + buttonH + metrics.bottom;

    const std::array<DialogItemTemplate, 2> items{{
        {"ListBox", "", kTextId, static_cast<short>(margin), static_cast<short>(vmargin), static_cast<short>(listW),
         static_cast<short>(listH),
         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOSEL | LBS_NOINTEGRALHEIGHT},
        OkButton(clientW, buttonY),
    }};
    const DialogTemplate box = OkBoxTemplate(caption.empty() ? "Help" : caption.c_str(), clientW, clientH, items);
    HelpParams params{&lines};
    DialogBoxIndirectParam(box, owner, HelpProc, reinterpret_cast<LPARAM>(&params));
}

}  // namespace ui
