// A hosts-file lookup through the asynchronous layer, from the request to its
// completion taken off the queue, against the resolver called directly, with
// the threads that served it; a lookup right after a Cancel against one that
// follows an answer; and the cost of cancelling a request whose resolver is
// stuck. Run inside the tests' namespace:
//   tests/resolver/in_namespace.sh build-bench/bench/quolt_lookup_bench
#include "net/winsock/backend.h"
#include "net/winsock/scripted_backend.h"
#include "net/winsock/winsock.h"

#include <benchmark/benchmark.h>
#include <netdb.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <cstdlib>
#include <vector>

#include "app/ui/user/message_queue.h"

namespace {

constexpr const char* kName = "files.quolt.test";

void BM_DirectGethostbynameR(benchmark::State& state) {
    std::vector<char> scratch(2048);
    for (auto _ : state) {
        ::hostent entry{}, *result = nullptr;
        int herr = 0;
        ::gethostbyname_r(kName, &entry, scratch.data(), scratch.size(), &result, &herr);
        if (result == nullptr) state.SkipWithError("not in the hosts file: run in the tests' namespace");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_DirectGethostbynameR);

// Every answer is posted by the worker that found it: the workers seen are
// the threads the lookups cost.
class CountingPoster {
public:
    explicit CountingPoster(ui::MessageQueue& queue) : m_queue(queue) {}
    bool operator()(wsock::HWND w, wsock::UINT m, wsock::WPARAM wp, wsock::LPARAM lp) {
        {
            std::lock_guard lock(m_mutex);
            m_threads.insert(gettid());
        }
        m_queue.Post(ui::MSG{w, m, wp, lp});
        return true;
    }
    std::size_t Threads() {
        std::lock_guard lock(m_mutex);
        return m_threads.size();
    }

private:
    ui::MessageQueue& m_queue;
    std::mutex m_mutex;
    std::set<pid_t> m_threads;
};

// One request to its completion; false when it failed.
bool LookUp(ui::MessageQueue& queue, const char* name, char (&buf)[wsock::MAXGETHOSTSTRUCT]) {
    if (wsock::WSAAsyncGetHostByName(nullptr, 0x401, name, buf, sizeof buf) == nullptr) return false;
    ui::MSG m;
    while (!queue.TakePosted(m)) {
        ui::WaitReadable(queue.WakeFd());
        queue.ConsumeWake();
    }
    return wsock::WSAGETASYNCERROR(m.lParam) == 0;
}

void BM_AsyncLookupToCompletion(benchmark::State& state) {
    ui::MessageQueue queue;
    CountingPoster poster(queue);
    wsock::SetBackend(nullptr);
    wsock::SetMessagePoster(std::ref(poster));
    wsock::WSADATA data;
    wsock::WSAStartup(wsock::MAKEWORD(1, 1), &data);
    alignas(8) char buf[wsock::MAXGETHOSTSTRUCT];
    for (auto _ : state)
        if (!LookUp(queue, kName, buf)) state.SkipWithError("lookup failed");
    state.counters["threads_per_5000"] =
        static_cast<double>(poster.Threads()) * 5000.0 / static_cast<double>(state.iterations());
    wsock::WSACleanup();
    wsock::SetMessagePoster(nullptr);
}
BENCHMARK(BM_AsyncLookupToCompletion);
BENCHMARK(BM_AsyncLookupToCompletion)->Name("BM_AsyncLookupToCompletion/5000")->Iterations(5000);

// The floor under any asynchronous lookup: handing work to another thread and
// being woken with its answer, with nothing else done.
void BM_ThreadHandoffRoundTrip(benchmark::State& state) {
    std::mutex m;
    std::condition_variable cv;
    int turn = 0;
    bool stop = false;
    std::thread peer([&] {
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [&] { return turn == 1 || stop; });
            if (stop) return;
            turn = 0;
            cv.notify_all();
        }
    });
    for (auto _ : state) {
        std::unique_lock lock(m);
        turn = 1;
        cv.notify_all();
        cv.wait(lock, [&] { return turn == 0; });
    }
    {
        std::lock_guard lock(m);
        stop = true;
    }
    cv.notify_all();
    peer.join();
}
BENCHMARK(BM_ThreadHandoffRoundTrip);

// The layer over a scripted backend whose "stuck" lookups wait until
// released, as on a silent server, and whose "answered" ones return at once.
class ScriptedLayer {
public:
    ScriptedLayer() : m_poster(m_queue) {
        m_backend.SetAnswer("answered", wsock::MakeAnswer("answered", {}, {"10.0.0.1"}));
        wsock::SetBackend(&m_backend);
        wsock::SetMessagePoster(std::ref(m_poster));
        wsock::WSADATA data;
        wsock::WSAStartup(wsock::MAKEWORD(1, 1), &data);
    }
    ~ScriptedLayer() {
        GiveUp();
        wsock::WSACleanup();
        wsock::SetMessagePoster(nullptr);
        wsock::SetBackend(nullptr);
    }
    bool Answered() {
        ++m_calls;
        return LookUp(m_queue, "answered", m_buf);
    }
    // Starts a stuck lookup; the handle once it has reached the backend.
    wsock::HANDLE StartStuck() {
        m_backend.Hold("stuck");
        wsock::HANDLE h = wsock::WSAAsyncGetHostByName(nullptr, 0x401, "stuck", m_stuckBuf, sizeof m_stuckBuf);
        if (h == nullptr) return nullptr;
        return m_backend.WaitForCalls(++m_calls, std::chrono::seconds(5)) ? h : nullptr;
    }
    // The stuck lookups give up, as a resolver does after its timeout.
    void GiveUp() {
        m_backend.Release();
        m_backend.WaitForAnswered(m_calls, std::chrono::seconds(5));
    }
    std::size_t Threads() { return m_poster.Threads(); }

private:
    ui::MessageQueue m_queue;
    CountingPoster m_poster;
    wsock::ScriptedBackend m_backend;
    std::size_t m_calls = 0;  // lookups that reach the backend
    alignas(8) char m_buf[wsock::MAXGETHOSTSTRUCT];
    alignas(8) char m_stuckBuf[wsock::MAXGETHOSTSTRUCT];
};

// A person's next Resolve comes long after the last answer or Cancel: the
// worker has gone to sleep, and a thread started meanwhile has reached its
// wait. Both cases pause alike, so they differ only by the Cancel.
void PauseAsAPersonWould() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

void BM_LookupAfterAnswer(benchmark::State& state) {
    ScriptedLayer layer;
    for (auto _ : state) {
        state.PauseTiming();
        PauseAsAPersonWould();
        state.ResumeTiming();
        if (!layer.Answered()) state.SkipWithError("lookup failed");
    }
}
BENCHMARK(BM_LookupAfterAnswer)->Iterations(300);

void BM_LookupAfterCancel(benchmark::State& state) {
    ScriptedLayer layer;
    for (auto _ : state) {
        state.PauseTiming();
        wsock::HANDLE h = layer.StartStuck();
        if (h == nullptr || wsock::WSACancelAsyncRequest(h) != 0) state.SkipWithError("no stuck lookup");
        PauseAsAPersonWould();
        state.ResumeTiming();
        if (!layer.Answered()) state.SkipWithError("lookup failed");
        state.PauseTiming();
        layer.GiveUp();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LookupAfterCancel)->Iterations(300);

void BM_CancelWhileResolverIsStuck(benchmark::State& state) {
    ScriptedLayer layer;
    for (auto _ : state) {
        state.PauseTiming();
        wsock::HANDLE h = layer.StartStuck();
        if (h == nullptr) state.SkipWithError("no stuck lookup");
        state.ResumeTiming();
        benchmark::DoNotOptimize(wsock::WSACancelAsyncRequest(h));
        state.PauseTiming();
        layer.GiveUp();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CancelWhileResolverIsStuck)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
