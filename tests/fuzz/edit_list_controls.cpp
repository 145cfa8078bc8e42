// The edit and the list boxes as a user drives them: keys, typing, pastes,
// clicks and the wheel on a dialog of the headless driver, with the
// program's own calls mixed in. After each step the controls hold together
// (the selection inside the text and on character boundaries, a list's
// selection and top row in range, a sorted list in order), one window has
// the keyboard and the screen shows no raw control or format character;
// nothing may trip a sanitizer or a library assertion on the way.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/user/controls/list_items.h"
#include "app/ui/user/dialog.h"
#include "tests/fuzz/report.h"
#include "tests/fuzz/screen_check.h"
#include "tests/fuzz/text_source.h"
#include "tests/fuzz/utf8_oracle.h"

namespace {

using namespace ui;
using fuzz_oracle::Quoted;
using fuzz_oracle::OnBoundary;
using fuzz_report::Check;
using fuzz_text::SomeText;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr int kEdit = 10, kSorted = 11, kPlain = 12;
constexpr DialogItemTemplate kItems[] = {
    {"Static", "&Name:", 0xFFFF, 6, 8, 30, 8, kChild | SS_LEFT | WS_GROUP},
    {"Edit", "", kEdit, 40, 8, 90, 12, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"Static", "&Sorted:", 0xFFFF, 6, 28, 30, 8, kChild | SS_LEFT | WS_GROUP},
    {"ListBox", "", kSorted, 40, 28, 90, 24, kChild | LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"Static", "&Plain:", 0xFFFF, 6, 60, 30, 8, kChild | SS_LEFT | WS_GROUP},
    {"ListBox", "", kPlain, 40, 60, 90, 24, kChild | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
};
constexpr DialogTemplate kDialog{900, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                 0, 0, 150, 92, "Fuzz", "MS Sans Serif", 8, kItems};

display::HeadlessDriver* g_driver = nullptr;
HWND g_dlg = nullptr;
bool g_finishing = false;

LRESULT DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) g_dlg = dlg;
    // Esc, Enter and Close come with the keys; only the end of the input ends the run.
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL && g_finishing) EndDialog(dlg, IDCANCEL);
    return msg == WM_INITDIALOG || msg == WM_COMMAND ? TRUE : FALSE;
}


std::string ListItem(HWND list, int i) {
    std::string s(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    return s;
}

void CheckList(HWND list, bool sorted) {
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    const int selected = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    Check(selected >= -1 && selected < count, "a list's selection out of range");
    Check(top >= 0 && (top < count || top == 0), "a list's top row out of range");
    for (int i = 1; sorted && i < count; ++i)
        Check(!controls::ListItems::Before(ListItem(list, i), ListItem(list, i - 1)), "a sorted list out of order");
}

void CheckState() {
    const HWND edit = GetDlgItem(g_dlg, kEdit);
    const std::string text = WindowText(edit);
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Check(start <= end && end <= text.size(), "the edit's selection outside its text");
    Check(OnBoundary(text, start) && OnBoundary(text, end), "the edit's selection inside a character");
    CheckList(GetDlgItem(g_dlg, kSorted), true);
    CheckList(GetDlgItem(g_dlg, kPlain), false);
    fuzz_screen::CheckKeyboard();
    fuzz_screen::CheckScreen(g_driver->ScreenText());
}


constexpr unsigned kKeys[] = {VK_LEFT,  VK_RIGHT, VK_UP,     VK_DOWN,  VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
                              VK_BACK,  VK_DELETE, VK_INSERT, VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE,
                              'A',      'C',      'V',       'X',      'N',     'S',    'P'};

// One thing the user or the program does.
void Act(FuzzedDataProvider& in) {
    auto& d = *g_driver;
    const HWND dlg = g_dlg;
    switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0:
    case 1:
    case 2: {
        const unsigned vk = in.PickValueInArray(kKeys);
        const bool shift = in.ConsumeBool(), ctrl = in.ConsumeBool(), alt = in.ConsumeProbability<float>() < 0.1f;
        fuzz_report::Step() += " key " + std::to_string(vk) + (shift ? "+shift" : "") + (ctrl ? "+ctrl" : "") +
                               (alt ? "+alt" : "");
        d.Key(vk, shift, ctrl, alt);
        break;
    }
    case 3: {
        const std::string text = SomeText(in, 40);
        fuzz_report::Step() += " typing " + Quoted(text);
        d.Type(text);
        break;
    }
    case 4: {
        display::InputEvent paste;
        paste.kind = display::InputEvent::Kind::Paste;
        paste.text = SomeText(in, 40);
        fuzz_report::Step() += " pasting " + Quoted(paste.text);
        d.Push(paste);
        break;
    }
    case 5: {
        RECT r;
        GetWindowRect(dlg, &r);
        const display::Point pt{in.ConsumeIntegralInRange(r.left - 1, r.right), in.ConsumeIntegralInRange(r.top - 1, r.bottom)};
        if (in.ConsumeBool()) {
            fuzz_report::Step() += " click at " + std::to_string(pt.x) + "," + std::to_string(pt.y);
            d.Click(pt);
        } else {
            display::InputEvent wheel;
            wheel.kind = display::InputEvent::Kind::Wheel;
            wheel.pt = pt;
            wheel.wheel = in.ConsumeIntegralInRange(-3, 3);
            fuzz_report::Step() += " wheel " + std::to_string(wheel.wheel);
            d.Push(wheel);
        }
        break;
    }
    case 6: {
        const std::string text = SomeText(in, 40);
        const int id = in.ConsumeBool() ? kSorted : kPlain;
        fuzz_report::Step() += " adding " + Quoted(text) + " to list " + std::to_string(id);
        SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        break;
    }
    case 7: {
        const int id = in.ConsumeBool() ? kSorted : kPlain;
        fuzz_report::Step() += " emptying list " + std::to_string(id);
        SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
        break;
    }
    case 8: {
        const std::string text = SomeText(in, 40);
        const bool set = in.ConsumeBool();
        fuzz_report::Step() += (set ? " setting the edit to " : " replacing the edit's selection with ") + Quoted(text);
        SendDlgItemMessage(dlg, kEdit, set ? WM_SETTEXT : EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
        break;
    }
    default: {
        const auto start = in.ConsumeIntegralInRange<long>(-2, 40), end = in.ConsumeIntegralInRange<long>(-2, 40);
        fuzz_report::Step() += " selecting " + std::to_string(start) + "-" + std::to_string(end);
        SendDlgItemMessage(dlg, kEdit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static display::HeadlessDriver driver(80, 24);
    // A loop left waiting with nothing scripted ends the run at once.
    driver.SetWaitBound(std::chrono::milliseconds(1));
    g_driver = &driver;
    SetDisplayDriver(&driver);
    RegisterStandardClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    fuzz_report::Step().clear();
    g_dlg = nullptr;
    g_finishing = false;
    int endings = 0;
    // Whenever the loop has nothing left to do: check what the last step
    // left, then take the next one, or end the dialog once the input is used.
    g_driver->OnIdle([&] {
        if (g_dlg == nullptr || !IsWindow(g_dlg)) return false;
        CheckState();
        if (in.remaining_bytes() > 0) {
            Act(in);
            return true;
        }
        // A menu or another nested loop may still be open: Esc closes it.
        g_finishing = true;
        EndDialog(g_dlg, IDCANCEL);
        g_driver->Key(VK_ESCAPE);
        return ++endings < 8;
    });
    DialogBoxIndirectParam(kDialog, nullptr, DialogProc, 0);
    for (HWND w : EnumTopLevelWindows()) DestroyWindow(w);
    // Drain what is left so the next input starts with an empty queue.
    PostQuitMessage(0);
    MSG m;
    while (GetMessage(&m)) {
    }
    return 0;
}
