// The help service as F1 reaches it: any bytes as the help file, opened
// through WinHelpA for any context (or command), over an owner or none, on
// screens of several sizes; its window then driven by keys, the wheel,
// clicks, the window manager's requests and screen changes. After each step
// the screen shows valid UTF-8 and no raw control or format character, one
// window has the keyboard, the topic's list only scrolls (no selection, its
// top row in range), and a window opened on a screen that can hold it lies
// inside it; Esc or Enter ends the window.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/user/dialog.h"
#include "app/ui/user/help.h"
#include "tests/fuzz/report.h"
#include "tests/fuzz/reveal_wait.h"
#include "tests/fuzz/screen_check.h"
#include "tests/fuzz/utf8_oracle.h"
#include "tests/fuzz/window_events.h"

namespace {

using namespace ui;
using fuzz_oracle::Quoted;
using fuzz_report::Check;
using fuzz_report::Fail;
using fuzz_report::Say;
using fuzz_report::Step;

std::string g_helpFile;  // in a folder of this process's own

void RemoveHelpFile() {
    std::remove(g_helpFile.c_str());
    rmdir(g_helpFile.substr(0, g_helpFile.rfind('/')).c_str());
}

constexpr int kOwnerId = 900;
constexpr DialogTemplate kOwner{kOwnerId, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
                                120, 40, "Owner", "MS Sans Serif", 8, {}};

struct Run {
    FuzzedDataProvider& in;
    display::HeadlessDriver& driver;
    UINT command;
    DWORD context;
    bool fits;  // the screen can hold the widest topic window
    HWND owner = nullptr;
    bool opened = false;      // WinHelpA was called
    fuzz_reveal::RevealWait reveal{};
    bool shown = false;       // the topic's window over the owner has had its moment
    bool placed = false;      // the window's place was checked
    bool finishing = false;
    int endings = 0;
    std::string setup{};  // what the failure report starts with
};

// The topic's window: the top-level window that is no owner of ours and
// holds the topic's list.
HWND HelpWindow(HWND& list) {
    for (HWND w : EnumTopLevelWindows()) {
        if (DialogTemplateId(w) == kOwnerId || !IsWindowVisible(w)) continue;
        for (HWND c : GetChildren(w))
            if (GetClassName(c) == "ListBox") {
                list = c;
                return w;
            }
    }
    return nullptr;
}

void CheckState(Run& r) {
    fuzz_screen::CheckScreen(r.driver.ScreenText());
    fuzz_screen::CheckKeyboard();
    HWND list = nullptr;
    const HWND help = HelpWindow(list);
    if (help == nullptr) return;
    const auto count = SendMessage(list, LB_GETCOUNT, 0, 0);
    const auto top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    if (Say())
        std::fprintf(stderr, "reached: the window %s, its top row %ld of %ld\n", Quoted(WindowText(help)).c_str(),
                     static_cast<long>(top), static_cast<long>(count));
    Check(top >= 0 && (top < count || top == 0), "the topic's top row out of range");
    Check(SendMessage(list, LB_GETCURSEL, 0, 0) < 0, "a line of the topic selected");
    if (!r.placed) {
        r.placed = true;
        RECT placed;
        GetWindowRect(help, &placed);
        const RECT work = WorkArea();
        Check(!r.fits || (placed.left >= work.left && placed.top >= work.top && placed.right <= work.right &&
                          placed.bottom <= work.bottom),
              "the topic's window does not fit the screen it opened on");
    }
}

constexpr unsigned kKeys[] = {VK_UP,  VK_DOWN,  VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_LEFT, VK_RIGHT,
                              VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_F1, VK_F4, VK_INSERT, 'C',
                              'M',    'N',      'O',      'X'};

void Act(Run& r) {
    auto& in = r.in;
    auto& d = r.driver;
    switch (in.ConsumeIntegralInRange(0, 8)) {
    case 0:
    case 1:
    case 2: {
        const unsigned vk = in.PickValueInArray(kKeys);
        // Esc and Enter end the window: rarer, so that a run scrolls a while.
        if ((vk == VK_ESCAPE || vk == VK_RETURN) && in.ConsumeProbability<float>() < 0.7f) break;
        const bool shift = in.ConsumeBool(), ctrl = in.ConsumeBool(), alt = in.ConsumeProbability<float>() < 0.15f;
        Step() += " key " + std::to_string(vk) + (shift ? "+shift" : "") + (ctrl ? "+ctrl" : "") + (alt ? "+alt" : "");
        d.Key(vk, shift, ctrl, alt);
        break;
    }
    case 3:
    case 4: {
        display::InputEvent wheel;
        wheel.kind = display::InputEvent::Kind::Wheel;
        wheel.pt = {in.ConsumeIntegralInRange(-1, 140), in.ConsumeIntegralInRange(-1, 50)};
        wheel.wheel = in.ConsumeIntegralInRange(-5, 5);
        Step() += " wheel " + std::to_string(wheel.wheel) + " at " + std::to_string(wheel.pt.x) + "," +
                  std::to_string(wheel.pt.y);
        d.Push(wheel);
        break;
    }
    case 5: {
        const display::Point pt{in.ConsumeIntegralInRange(-1, 140), in.ConsumeIntegralInRange(-1, 50)};
        Step() += " click at " + std::to_string(pt.x) + "," + std::to_string(pt.y);
        d.Click(pt);
        break;
    }
    case 6: {
        const int cols = in.ConsumeIntegralInRange(1, 140), rows = in.ConsumeIntegralInRange(1, 50);
        Step() += " screen " + std::to_string(cols) + "x" + std::to_string(rows);
        d.ResizeScreen(cols, rows);
        break;
    }
    case 7: {
        std::string said;
        if (const auto e = fuzz_window::SomeWindowEvent(in, said)) {
            Step() += said;
            d.Push(*e);
        }
        break;
    }
    default:
        r.reveal.Pause();
        Step() += " a pause";
        break;
    }
}

void OpenHelp(Run& r) {
    r.opened = true;
    char context[16];
    std::snprintf(context, sizeof context, "0x%X", static_cast<unsigned>(r.context));
    r.setup += " help for " + std::to_string(r.command) + "/" + context + ";";
    WinHelpA(r.owner, g_helpFile.c_str(), r.command, r.context);
    // Its window has ended: so does the owner's run.
    r.finishing = true;
    if (r.owner != nullptr) EndDialog(r.owner, IDCANCEL);
}

bool Idle(Run& r) {
    if (!r.opened) {
        OpenHelp(r);
        return true;
    }
    r.reveal.Look();
    // The topic's window opened over its owner: it is shown before the
    // first step.
    if (r.owner != nullptr && !r.shown) {
        r.shown = true;
        r.reveal.Pause();
        return true;
    }
    CheckState(r);
    if (!r.finishing && r.in.remaining_bytes() > 0) {
        Step() = r.setup;
        Act(r);
        if (Say()) std::fprintf(stderr, "step:%s\n", Step().substr(r.setup.size()).c_str());
        return true;
    }
    // Esc closes what is open (a menu, then the window); failing that, a quit.
    ++r.endings;
    if (r.endings <= 8) {
        r.driver.Key(VK_ESCAPE);
    } else if (r.endings == 9) {
        display::InputEvent quit;
        quit.kind = display::InputEvent::Kind::Quit;
        r.driver.Push(quit);
    } else if (r.endings > 12) {
        Fail("the help window did not end");
    }
    return true;
}

LRESULT OwnerProc(HWND dlg, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) reinterpret_cast<Run*>(lParam)->owner = dlg;
    // Only the end of the help window ends the owner's run.
    return msg == WM_INITDIALOG || msg == WM_COMMAND ? TRUE : FALSE;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quolt-fuzz-help-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_helpFile = dir + "/quolt.HLP";
    std::atexit(RemoveHelpFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Step().clear();
    const std::string file = in.ConsumeRandomLengthString(1 << 16);
    std::FILE* f = std::fopen(g_helpFile.c_str(), "wb");
    if (f == nullptr || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0)
        Fail("the help file could not be written");

    static constexpr DWORD kContexts[] = {0x20066, 0x20083, 0, 0x20000, 0xFFFFFFFF};
    const UINT command = in.ConsumeProbability<float>() < 0.9f ? HELP_CONTEXT : in.ConsumeIntegralInRange<UINT>(0, 4);
    const DWORD context = in.ConsumeBool() ? in.PickValueInArray(kContexts) : in.ConsumeIntegral<DWORD>();
    static constexpr display::Size kScreens[] = {{80, 24}, {132, 43}, {40, 12}, {20, 6}, {200, 60}};
    const display::Size screen = in.PickValueInArray(kScreens);
    const bool owned = in.ConsumeBool();

    display::HeadlessDriver driver(screen.cx, screen.cy);
    driver.SetWaitBound(std::chrono::milliseconds(1));
    SetDisplayDriver(&driver);
    RegisterStandardClasses();
    Run run{in, driver, command, context, screen.cx >= 40 && screen.cy >= 12};
    run.setup = " file " + Quoted(file.substr(0, 200)) + (file.size() > 200 ? "..." : "") + ",";
    driver.OnIdle([&run] { return Idle(run); });
    if (owned) {
        DialogBoxIndirectParam(kOwner, nullptr, OwnerProc, reinterpret_cast<LPARAM>(&run));
    } else {
        OpenHelp(run);
    }
    driver.OnIdle(nullptr);
    for (HWND w : EnumTopLevelWindows()) DestroyWindow(w);
    PostQuitMessage(0);
    MSG m;
    while (GetMessage(&m)) {
    }
    DiscardQueue(nullptr);
    SetDisplayDriver(nullptr);
    Check(!driver.TimedOut(), "a loop waited with nothing to do");
    return 0;
}
