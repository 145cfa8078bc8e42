// The cost of posting and dispatching messages, and proof that a modal loop
// with nothing to do sleeps: its thread's voluntary context switches while
// idle for 5 s.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/user/dialog.h"
#include "res/resource.h"
#include "res/resources.h"

namespace {

using namespace ui;

long VoluntarySwitches() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

LRESULT CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) {
        SetWindowLongPtr(h, GWLP_USERDATA, GetWindowLongPtr(h, GWLP_USERDATA) + 1);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

void BM_PostAndDispatchMillion(benchmark::State& state) {
    display::HeadlessDriver driver;
    SetDisplayDriver(&driver);
    RegisterStandardClasses();
    RegisterWindowClass("Counting", CountingProc);
    const HWND w = CreateWindowEx(0, "Counting", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0, nullptr);
    constexpr int kMessages = 1000000;
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) PostMessage(w, WM_USER, 0, 0);
        MSG m;
        for (int i = 0; i < kMessages && GetMessage(&m); ++i) DispatchMessage(&m);
    }
    state.counters["ns_per_message"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kMessages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DestroyWindow(w);
    SetDisplayDriver(nullptr);
}
BENCHMARK(BM_PostAndDispatchMillion)->Unit(benchmark::kMillisecond);

constexpr DialogItemTemplate kItems[] = {
    {"Button", "OK", IDOK, 10, 10, 40, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kIdle{1, WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 60, 30, "Idle", "", 8, kItems};

LRESULT EndOnUser(HWND dlg, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_USER + 5) EndDialog(dlg, 0);
    return msg == WM_INITDIALOG;
}

void BM_IdleModalLoopFiveSeconds(benchmark::State& state) {
    display::HeadlessDriver driver;
    driver.SetWaitBound(std::chrono::seconds(60));
    SetDisplayDriver(&driver);
    RegisterStandardClasses();
    long wakeups = 0;
    for (auto _ : state) {
        long before = 0;
        HWND dlg = nullptr;
        // Once the dialog is up, count switches from here; a second thread
        // ends it 5 s later with one posted message.
        driver.OnIdle([&] {
            dlg = EnumTopLevelWindows().back();
            std::thread([dlg] {
                std::this_thread::sleep_for(std::chrono::seconds(5));
                PostMessage(dlg, WM_USER + 5, 0, 0);
            }).detach();
            before = VoluntarySwitches();
            return false;
        });
        DialogBoxIndirectParam(kIdle, nullptr, EndOnUser, 0);
        // One switch is the loop going to sleep; the posted end wakes it.
        wakeups = VoluntarySwitches() - before - 1;
    }
    state.counters["wakeups_while_idle"] = static_cast<double>(wakeups);
    SetDisplayDriver(nullptr);
}
BENCHMARK(BM_IdleModalLoopFiveSeconds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

LRESULT PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// Runs the loop until it would wait for input: the key is handled, the
// screen composed and presented.
void RunUntilIdle(display::HeadlessDriver& driver) {
    driver.OnIdle([] {
        PostQuitMessage(0);
        return false;
    });
    MSG m;
    while (GetMessage(&m)) DispatchMessage(&m);
}

// The lookup dialog shown on a headless screen, for as long as it lives.
class LookupDialogOnScreen {
public:
    LookupDialogOnScreen() {
        SetDisplayDriver(&driver);
        RegisterStandardClasses();
        dlg = CreateDialogWindow(kLookupDialogTemplate, nullptr, PlainDialog, 0);
        CenterWindowOn(dlg, WorkArea());
        ShowWindow(dlg, SW_SHOWNORMAL);
    }
    ~LookupDialogOnScreen() {
        DestroyWindow(dlg);
        RunUntilIdle(driver);
        SetDisplayDriver(nullptr);
    }
    display::HeadlessDriver driver;
    HWND dlg;
};

// One key in the query box of the lookup dialog, from the driver's input to
// the composed screen; keys alternate between a letter and Backspace so the
// text stays the same length.
void BM_KeyInQueryBoxComposes(benchmark::State& state) {
    LookupDialogOnScreen screen;
    SetFocus(GetDlgItem(screen.dlg, IDC_NAME));
    SetDlgItemText(screen.dlg, IDC_NAME, "host.example");
    RunUntilIdle(screen.driver);
    bool letter = true;
    for (auto _ : state) {
        if (letter) screen.driver.Type("a");
        else screen.driver.Key(VK_BACK);
        letter = !letter;
        RunUntilIdle(screen.driver);
    }
}
BENCHMARK(BM_KeyInQueryBoxComposes)->Unit(benchmark::kMicrosecond);

// The whole lookup dialog invalidated and composed again, as after a resize.
void BM_WholeDialogComposes(benchmark::State& state) {
    LookupDialogOnScreen screen;
    RunUntilIdle(screen.driver);
    for (auto _ : state) {
        InvalidateRect(screen.dlg, nullptr, TRUE);
        for (HWND c : GetChildren(screen.dlg)) InvalidateRect(c, nullptr, TRUE);
        RunUntilIdle(screen.driver);
    }
}
BENCHMARK(BM_WholeDialogComposes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
