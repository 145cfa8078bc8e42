// 10,000 Resolve cycles of a hosts-file name in one process on the headless
// driver, against a bare gethostbyname_r of the same name; and resident
// memory after the first 100 cycles against after all of them.
// Run inside the tests' namespace:
//   tests/resolver/in_namespace.sh build-bench/bench/quolt_program_bench
#include "net/winsock/backend.h"

#include <benchmark/benchmark.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "app/lookup_app.h"
#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/user/dialog.h"
#include "res/resource.h"
#include "res/resources.h"

namespace {

constexpr const char* kName = "files.quolt.test";
constexpr int kCycles = 10000;

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

ui::HWND Lookup() {
    for (ui::HWND w : ui::EnumTopLevelWindows())
        if (ui::DialogTemplateId(w) == IDD_LOOKUP) return w;
    return nullptr;
}

bool QueryingOpen() {
    for (ui::HWND w : ui::EnumTopLevelWindows())
        if (ui::DialogTemplateId(w) == IDD_QUERYING) return true;
    return false;
}

void BM_BareGethostbynameR(benchmark::State& state) {
    std::vector<char> scratch(2048);
    for (auto _ : state) {
        ::hostent entry{}, *result = nullptr;
        int herr = 0;
        ::gethostbyname_r(kName, &entry, scratch.data(), scratch.size(), &result, &herr);
        if (result == nullptr) state.SkipWithError("not in the hosts file: run in the tests' namespace");
    }
}
BENCHMARK(BM_BareGethostbynameR);

void BM_ResolveCycles(benchmark::State& state) {
    afx::AfxSetResources(&kResources);
    wsock::SetBackend(nullptr);
    // Filled in advance, so the measurement's own storage does not show as growth.
    std::vector<double> cycleMicros(static_cast<std::size_t>(kCycles), 0.0);
    long rssAfter100 = 0, rssAfterAll = 0;
    for (auto _ : state) {
        ui::display::HeadlessDriver driver;
        driver.SetWaitBound(std::chrono::seconds(10));
        int done = 0;
        bool waiting = false;
        auto started = std::chrono::steady_clock::now();
        driver.OnIdle([&] {
            const ui::HWND dlg = Lookup();
            if (dlg == nullptr) return true;
            if (waiting) {
                if (QueryingOpen() || ui::WindowText(ui::GetDlgItem(dlg, IDC_OFFICIAL_NAME)).empty()) return true;
                cycleMicros[static_cast<std::size_t>(done)] =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
                waiting = false;
                if (++done == 100) rssAfter100 = ResidentKiB();
                if (done == kCycles) {
                    rssAfterAll = ResidentKiB();
                    driver.Key(ui::VK_ESCAPE);
                    return false;
                }
            }
            started = std::chrono::steady_clock::now();
            ui::SetWindowText(ui::GetDlgItem(dlg, IDC_NAME), kName);
            driver.Key(ui::VK_RETURN);
            waiting = true;
            return true;
        });
        char arg0[] = "quolt";
        char* argv[] = {arg0, nullptr};
        afx::AfxWinMain(1, argv, &driver);
        if (done != kCycles) state.SkipWithError("the cycles did not finish");
    }
    std::sort(cycleMicros.begin(), cycleMicros.end());
    state.counters["cycles"] = static_cast<double>(cycleMicros.size());
    state.counters["median_cycle_us"] = cycleMicros.empty() ? 0 : cycleMicros[cycleMicros.size() / 2];
    state.counters["rss_after_100_KiB"] = static_cast<double>(rssAfter100);
    state.counters["rss_after_all_KiB"] = static_cast<double>(rssAfterAll);
}
BENCHMARK(BM_ResolveCycles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
