// The whole program in one process on the headless driver: Resolve cycles of
// a hosts-file name, each followed by its anchor, a bare gethostbyname_r of
// it packed into a buffer (and resident memory after the first 100 cycles
// against after all); the lookup that follows a Cancel against one that
// follows an answer, taken in turn after a person's pause, the threads a
// burst of cancels leaves and the lookups after it (right after, where the
// bound on threads may refuse it, and once the resolver has given up on the
// cancelled ones); and a key typed into the query box, from the key to the
// screen composed.
// Run inside the tests' namespace:
//   tests/resolver/in_namespace.sh build-bench/bench/quolt_program_bench
#include "net/winsock/backend.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/lookup_app.h"
#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/display/virtual_keys.h"
#include "app/ui/user/dialog.h"
#include "res/resource.h"
#include "res/resources.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kName = "files.quolt.test";
// The tests' name server forwards this domain to a port nobody answers on
// unless a test listens there; this benchmark listens and stays silent.
constexpr const char* kSilentName = "quiet.slow.test";
constexpr int kSilentPort = 5399;
constexpr int kCycles = 10000;

long StatusField(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    long value = 0;
    while (status >> word)
        if (word == field) {
            status >> value;
            break;
        }
    return value;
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

bool Answered(ui::HWND dlg) {
    return !QueryingOpen() && !ui::WindowText(ui::GetDlgItem(dlg, IDC_OFFICIAL_NAME)).empty();
}

double MicrosSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the program until `step` returns false; `step` is called with the
// lookup dialog whenever the loop has nothing left to do. Returns false when
// the run did not end through the step.
bool RunProgram(ui::display::HeadlessDriver& driver, const std::function<bool(ui::HWND)>& step) {
    afx::AfxSetResources(&kResources);
    wsock::SetBackend(nullptr);
    driver.SetWaitBound(std::chrono::seconds(10));
    bool ended = false;
    driver.OnIdle([&] {
        const ui::HWND dlg = Lookup();
        if (dlg == nullptr) return true;
        if (step(dlg)) return true;
        ended = true;
        // One Esc for each window up: a message box, then the dialog.
        for (std::size_t i = 0; i < ui::EnumTopLevelWindows().size(); ++i) driver.Key(ui::VK_ESCAPE);
        return false;
    });
    char arg0[] = "quolt";
    char* argv[] = {arg0, nullptr};
    afx::AfxWinMain(1, argv, &driver);
    return ended && !driver.TimedOut();
}

void Resolve(ui::display::HeadlessDriver& driver, ui::HWND dlg, const char* name) {
    ui::SetWindowText(ui::GetDlgItem(dlg, IDC_NAME), name);
    driver.Key(ui::VK_RETURN);
}

// The anchor: what any program answering a Resolve must do at least, a bare
// gethostbyname_r and the packing of its hostent into the caller's buffer
// (its pointers made to point there).
bool BareLookupAndPack(std::vector<char>& scratch, std::vector<char>& out) {
    ::hostent entry{}, *result = nullptr;
    int herr = 0;
    ::gethostbyname_r(kName, &entry, scratch.data(), scratch.size(), &result, &herr);
    if (result == nullptr) return false;
    std::size_t aliases = 0, addresses = 0, strings = std::strlen(result->h_name) + 1;
    for (char** a = result->h_aliases; *a != nullptr; ++a, ++aliases) strings += std::strlen(*a) + 1;
    for (char** a = result->h_addr_list; *a != nullptr; ++a) ++addresses;
    const std::size_t pointers = sizeof(::hostent) + (aliases + addresses + 2) * sizeof(char*);
    const std::size_t need = pointers + addresses * static_cast<std::size_t>(result->h_length) + strings;
    if (need > out.size()) return false;
    char* base = out.data();
    auto* packed = reinterpret_cast<::hostent*>(base);
    auto** aliasOut = reinterpret_cast<char**>(base + sizeof(::hostent));
    char** addrOut = aliasOut + aliases + 1;
    char* bytes = base + pointers;
    for (std::size_t i = 0; i < addresses; ++i) {
        std::memcpy(bytes, result->h_addr_list[i], static_cast<std::size_t>(result->h_length));
        addrOut[i] = bytes;
        bytes += result->h_length;
    }
    addrOut[addresses] = nullptr;
    auto put = [&bytes](const char* s) {
        const std::size_t n = std::strlen(s) + 1;
        std::memcpy(bytes, s, n);
        char* at = bytes;
        bytes += n;
        return at;
    };
    packed->h_name = put(result->h_name);
    for (std::size_t i = 0; i < aliases; ++i) aliasOut[i] = put(result->h_aliases[i]);
    aliasOut[aliases] = nullptr;
    packed->h_aliases = aliasOut;
    packed->h_addr_list = addrOut;
    packed->h_addrtype = result->h_addrtype;
    packed->h_length = result->h_length;
    benchmark::DoNotOptimize(packed);
    return true;
}

// The floor under any asynchronous answer: the same bare lookup and packing
// on a waiting worker (woken through a condition variable, as the program's
// workers are), its answer signalled through an eventfd the asker sleeps on
// in poll, as the program's loop does. Nothing else is done.
class HandedOffLookup {
public:
    HandedOffLookup() : m_answered(eventfd(0, EFD_CLOEXEC)), m_worker([this] { Serve(); }) {}
    ~HandedOffLookup() {
        {
            std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_one();
        m_worker.join();
        if (m_answered >= 0) close(m_answered);
    }
    bool Run() {
        {
            std::lock_guard lock(m_lock);
            m_asked = true;
        }
        m_wake.notify_one();
        pollfd p{m_answered, POLLIN, 0};
        while (poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
        std::uint64_t count = 0;
        if (read(m_answered, &count, sizeof count) != sizeof count) return false;
        return m_ok;
    }

private:
    void Serve() {
        std::vector<char> scratch(2048), packed(2048);
        std::unique_lock lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_asked || m_stop; });
            if (m_stop) return;
            m_asked = false;
            lock.unlock();
            m_ok = BareLookupAndPack(scratch, packed);
            const std::uint64_t one = 1;
            if (write(m_answered, &one, sizeof one) != sizeof one) m_ok = false;
            lock.lock();
        }
    }

    int m_answered;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_asked = false;
    bool m_stop = false;
    std::atomic<bool> m_ok = false;
    std::thread m_worker;
};

// Per-pair ratios of a over b: their least, median and most, as counters.
void PairRatios(benchmark::State& state, const std::vector<double>& a, const std::vector<double>& b,
                const std::string& prefix = "") {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0) ratios.push_back(a[i] / b[i]);
    state.counters[prefix + "pairs"] = static_cast<double>(ratios.size());
    if (ratios.empty()) return;
    state.counters[prefix + "ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters[prefix + "ratio_median"] = Median(ratios);
    state.counters[prefix + "ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}

// Resolve cycles interleaved with the anchors: after each cycle's answer the
// bare lookup runs once and then the handed-off one, so the load of the
// moment weighs on all alike.
void BM_ResolveCycles(benchmark::State& state) {
    // Filled in advance, so the measurement's own storage does not show as growth.
    std::vector<double> cycleMicros, anchorMicros, handoffMicros;
    cycleMicros.reserve(kCycles);
    anchorMicros.reserve(kCycles);
    handoffMicros.reserve(kCycles);
    std::vector<char> scratch(2048), packed(2048);
    HandedOffLookup handedOff;
    long rssAfter100 = 0, rssAfterAll = 0;
    bool anchorFailed = false;
    for (auto _ : state) {
        ui::display::HeadlessDriver driver;
        bool waiting = false;
        Clock::time_point started;
        const bool ran = RunProgram(driver, [&](ui::HWND dlg) {
            if (waiting) {
                // The answer comes from the worker: sleep until it is posted,
                // as the real drivers do, instead of spinning through here.
                if (!Answered(dlg)) return driver.WaitForPosted();
                cycleMicros.push_back(MicrosSince(started));
                waiting = false;
                const Clock::time_point bare = Clock::now();
                if (!BareLookupAndPack(scratch, packed)) anchorFailed = true;
                anchorMicros.push_back(MicrosSince(bare));
                const Clock::time_point handed = Clock::now();
                if (!handedOff.Run()) anchorFailed = true;
                handoffMicros.push_back(MicrosSince(handed));
                if (cycleMicros.size() == 100) rssAfter100 = StatusField("VmRSS:");
                if (cycleMicros.size() == kCycles) {
                    rssAfterAll = StatusField("VmRSS:");
                    return false;
                }
            }
            started = Clock::now();
            Resolve(driver, dlg, kName);
            waiting = true;
            return true;
        });
        if (anchorFailed) state.SkipWithError("not in the hosts file: run in the tests' namespace");
        else if (!ran) state.SkipWithError("the cycles did not finish");
    }
    state.counters["cycles"] = static_cast<double>(cycleMicros.size());
    state.counters["median_cycle_us"] = Median(cycleMicros);
    state.counters["median_anchor_us"] = Median(anchorMicros);
    PairRatios(state, cycleMicros, anchorMicros);
    state.counters["median_handoff_us"] = Median(handoffMicros);
    PairRatios(state, cycleMicros, handoffMicros, "handoff_");
    state.counters["rss_after_100_KiB"] = static_cast<double>(rssAfter100);
    state.counters["rss_after_all_KiB"] = static_cast<double>(rssAfterAll);
}
BENCHMARK(BM_ResolveCycles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A silent server: a UDP port that takes queries and never answers.
class SilentServer {
public:
    SilentServer() : m_fd(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(kSilentPort);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_ok = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    }
    ~SilentServer() {
        if (m_fd >= 0) close(m_fd);
    }
    bool Ok() const { return m_ok; }

private:
    int m_fd;
    bool m_ok = false;
};

bool BoxOpen() {
    for (ui::HWND w : ui::EnumTopLevelWindows()) {
        const int id = ui::DialogTemplateId(w);
        if (id != IDD_LOOKUP && id != IDD_QUERYING) return true;
    }
    return false;
}

// Until the abandoned workers have ended (their resolver gives up after 1 s)
// and the process is back to `threads`, or 3 s have passed.
void AwaitThreads(long threads) {
    for (int i = 0; i < 60 && StatusField("Threads:") > threads; ++i) usleep(50000);
}

// Someone reads the screen before pressing Resolve again; the program is
// idle meanwhile, as it is then. Before each timed lookup, after an answer
// and after a Cancel alike.
void PersonsPause() { usleep(250'000); }

void BM_LookupAfterCancel(benchmark::State& state) {
    SilentServer silent;
    if (!silent.Ok()) {
        state.SkipWithError("cannot listen for the silent domain: run in the tests' namespace");
        return;
    }
    // Timed in short runs that stay under the sockets layer's bound on
    // threads, each run left to drain before the next.
    constexpr std::size_t kPairs = 30, kRun = 5, kBurst = 12;
    std::vector<double> afterAnswer, afterCancel;
    long peakThreads = 0, baseline = 0;
    std::size_t burst = 0, refused = 0;
    bool answeredRightAfter = false, answeredOnceGivenUp = false;
    for (auto _ : state) {
        ui::display::HeadlessDriver driver;
        // In turn: a lookup after an answer, then a silent one cancelled,
        // then a lookup after that Cancel. Then a burst of cancels with no
        // pause and one lookup right after it, which the bound on threads
        // refuses while every worker still waits on the silent server; then,
        // once the resolver has given up on them, one more lookup.
        enum class Phase {
            Start, Normal, Silent, Cancelled, AfterCancel, Burst, BurstCancelled, AfterBurst, GivenUp, Recovered
        };
        Phase phase = Phase::Start;
        Clock::time_point started;
        const bool ran = RunProgram(driver, [&](ui::HWND dlg) {
            peakThreads = std::max(peakThreads, StatusField("Threads:"));
            switch (phase) {
            case Phase::Start:
                baseline = StatusField("Threads:");
                PersonsPause();
                started = Clock::now();
                Resolve(driver, dlg, kName);
                phase = Phase::Normal;
                return true;
            case Phase::Normal:
                if (!Answered(dlg)) return driver.WaitForPosted();
                afterAnswer.push_back(MicrosSince(started));
                Resolve(driver, dlg, kSilentName);
                phase = Phase::Silent;
                return true;
            case Phase::Silent:
                if (!QueryingOpen()) return driver.WaitForPosted();
                driver.Key(ui::VK_ESCAPE);
                phase = Phase::Cancelled;
                return true;
            case Phase::Burst:
                // Past the bound on threads a request is refused with a box.
                if (BoxOpen()) ++refused;
                else if (!QueryingOpen()) return driver.WaitForPosted();
                driver.Key(ui::VK_ESCAPE);
                phase = Phase::BurstCancelled;
                return true;
            case Phase::Cancelled:
                if (QueryingOpen()) return false;  // the Cancel was not taken
                PersonsPause();
                started = Clock::now();
                Resolve(driver, dlg, kName);
                phase = Phase::AfterCancel;
                return true;
            case Phase::AfterCancel:
                if (!Answered(dlg)) return !BoxOpen() && driver.WaitForPosted();
                afterCancel.push_back(MicrosSince(started));
                if (afterCancel.size() % kRun == 0) AwaitThreads(baseline + 1);
                if (afterCancel.size() == kPairs) {
                    Resolve(driver, dlg, kSilentName);
                    phase = Phase::Burst;
                    return true;
                }
                PersonsPause();
                started = Clock::now();
                Resolve(driver, dlg, kName);
                phase = Phase::Normal;
                return true;
            case Phase::BurstCancelled:
                if (QueryingOpen()) return false;
                Resolve(driver, dlg, ++burst < kBurst ? kSilentName : kName);
                phase = burst < kBurst ? Phase::Burst : Phase::AfterBurst;
                return true;
            case Phase::AfterBurst:
                // Answered, or refused with a message box, which is closed.
                if (Answered(dlg)) {
                    answeredRightAfter = true;
                } else if (BoxOpen()) {
                    ++refused;
                    driver.Key(ui::VK_ESCAPE);
                } else {
                    return driver.WaitForPosted();
                }
                phase = Phase::GivenUp;
                return true;
            case Phase::GivenUp:
                if (BoxOpen()) return false;  // the box did not close
                AwaitThreads(baseline + 1);
                Resolve(driver, dlg, kName);
                phase = Phase::Recovered;
                return true;
            case Phase::Recovered:
                // Answered, or refused with a message box: either ends the run.
                if (Answered(dlg)) answeredOnceGivenUp = true;
                else if (!BoxOpen()) return driver.WaitForPosted();
                return false;
            }
            return false;
        });
        if (!ran || afterCancel.size() != kPairs) {
            std::fprintf(stderr, "after %zu pairs, in phase %d:\n%s\n", afterCancel.size(), static_cast<int>(phase),
                         driver.ScreenText().c_str());
            state.SkipWithError("the lookups did not finish");
        }
    }
    state.counters["median_after_answer_us"] = Median(afterAnswer);
    state.counters["median_after_cancel_us"] = Median(afterCancel);
    PairRatios(state, afterCancel, afterAnswer);
    state.counters["peak_threads"] = static_cast<double>(peakThreads);
    state.counters["threads_at_start"] = static_cast<double>(baseline);
    state.counters["answered_right_after_burst"] = answeredRightAfter ? 1 : 0;
    state.counters["answered_once_given_up"] = answeredOnceGivenUp ? 1 : 0;
    state.counters["refused_in_burst"] = static_cast<double>(refused);
}
BENCHMARK(BM_LookupAfterCancel)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeyInQueryBox(benchmark::State& state) {
    constexpr int kKeys = 2000;
    std::vector<double> keyMicros;
    keyMicros.reserve(kKeys);
    for (auto _ : state) {
        ui::display::HeadlessDriver driver;
        Clock::time_point started;
        bool typed = false;
        const bool ran = RunProgram(driver, [&](ui::HWND) {
            if (typed) keyMicros.push_back(MicrosSince(started));
            if (keyMicros.size() == kKeys) return false;
            // A letter, then Backspace: the text stays short and changes each time.
            started = Clock::now();
            if (keyMicros.size() % 2 == 0) driver.Type("a");
            else driver.Key(ui::VK_BACK);
            typed = true;
            return true;
        });
        if (!ran) state.SkipWithError("the keys did not finish");
    }
    state.counters["median_key_us"] = Median(keyMicros);
}
BENCHMARK(BM_KeyInQueryBox)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
