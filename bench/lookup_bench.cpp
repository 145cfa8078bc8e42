// A hosts-file lookup through the asynchronous layer, from the request to its
// completion taken off the queue, against the resolver called directly; and
// the cost of cancelling a request whose resolver is stuck.
#include "net/winsock/backend.h"
#include "net/winsock/scripted_backend.h"
#include "net/winsock/winsock.h"

#include <benchmark/benchmark.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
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

void BM_AsyncLookupToCompletion(benchmark::State& state) {
    ui::MessageQueue queue;
    wsock::SetBackend(nullptr);
    wsock::SetMessagePoster([&](wsock::HWND w, wsock::UINT m, wsock::WPARAM wp, wsock::LPARAM lp) {
        queue.Post(ui::MSG{w, m, wp, lp});
        return true;
    });
    wsock::WSADATA data;
    wsock::WSAStartup(wsock::MAKEWORD(1, 1), &data);
    alignas(8) char buf[wsock::MAXGETHOSTSTRUCT];
    for (auto _ : state) {
        wsock::WSAAsyncGetHostByName(nullptr, 0x401, kName, buf, sizeof buf);
        ui::MSG m;
        while (!queue.TakePosted(m)) {
            ui::WaitReadable(queue.WakeFd());
            queue.ConsumeWake();
        }
        if (wsock::WSAGETASYNCERROR(m.lParam) != 0) state.SkipWithError("lookup failed");
    }
    wsock::WSACleanup();
    wsock::SetMessagePoster(nullptr);
}
BENCHMARK(BM_AsyncLookupToCompletion);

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

void BM_CancelWhileResolverIsStuck(benchmark::State& state) {
    wsock::ScriptedBackend backend;
    backend.Hold();
    wsock::SetBackend(&backend);
    wsock::WSADATA data;
    wsock::WSAStartup(wsock::MAKEWORD(1, 1), &data);
    alignas(8) char buf[wsock::MAXGETHOSTSTRUCT];
    std::size_t started = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wsock::HANDLE h = wsock::WSAAsyncGetHostByName(nullptr, 0x401, "stuck", buf, sizeof buf);
        backend.WaitForCalls(++started, std::chrono::seconds(5));
        state.ResumeTiming();
        benchmark::DoNotOptimize(wsock::WSACancelAsyncRequest(h));
    }
    backend.Release();
    backend.WaitForAnswered(started, std::chrono::seconds(5));
    wsock::WSACleanup();
    wsock::SetBackend(nullptr);
}
BENCHMARK(BM_CancelWhileResolverIsStuck)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
