// The lookup workers as the layer's callers meet them: the worker behind an
// answer is free when the answer arrives, a Cancel's replacement is ready
// before the next request, and however many requests are abandoned on a
// silent server the threads stay bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

#include "net/winsock/lookup_workers.h"
#include "tests/support/eventually.h"
#include "tests/support/proc_self.h"
#include "tests/unit/async_fixture.h"

namespace {

using namespace wsock;
using namespace std::chrono_literals;
using detail::CountWorkers;
using detail::kIdleWorkersKept;
using detail::kMostWorkers;
using testing_support::Eventually;
using testing_support::kDone;
using testing_support::kWindow;

class LookupWorkers : public testing_support::AsyncLookup {
protected:
    void SetUp() override {
        AsyncLookup::SetUp();
        backend.SetAnswer("files.test", MakeAnswer("files.test", {}, {"10.0.0.1"}));
        backend.Hold("silent.test");
    }

    // A lookup that the backend answers at once, to its completion.
    void ResolveAnswered() {
        HANDLE h = Start("files.test");
        ASSERT_NE(h, nullptr) << "refused with " << WSAGetLastError();
        EXPECT_EQ(Completion(h), 0);
    }

    // A lookup left waiting in the backend and cancelled there.
    void AbandonOne() {
        const std::size_t reached = backend.Calls().size() + 1;
        HANDLE h = Start("silent.test");
        ASSERT_NE(h, nullptr) << "refused with " << WSAGetLastError();
        ASSERT_TRUE(backend.WaitForCalls(reached, 5s));
        ASSERT_EQ(WSACancelAsyncRequest(h), 0);
    }
};

TEST_F(LookupWorkers, StartupLeavesAWorkerWaitingForTheFirstLookup) {
    // SetUp has started the layer; this process has looked nothing up yet.
    const auto started = CountWorkers();
    EXPECT_EQ(started.threads, 1);
    EXPECT_EQ(started.idle, 1) << "the first lookup would wait for a thread start";
    ResolveAnswered();
    EXPECT_EQ(CountWorkers().started, started.started) << "the first lookup started a thread";
    EXPECT_EQ(CountWorkers().threads, 1);
}

TEST_F(LookupWorkers, AnswerArrivesWithItsWorkerFreeAgain) {
    std::mutex mutex;
    std::vector<int> idleAtPost;
    SetMessagePoster([&](HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        {
            std::lock_guard lock(mutex);
            idleAtPost.push_back(CountWorkers().idle);
        }
        queue.Post(ui::MSG{w, msg, wp, lp});
        return true;
    });
    const auto before = CountWorkers();
    for (int i = 0; i < 50; ++i) ResolveAnswered();
    std::lock_guard lock(mutex);
    ASSERT_EQ(idleAtPost.size(), 50u);
    for (int idle : idleAtPost) EXPECT_GE(idle, 1) << "posted while its worker was still busy";
    EXPECT_LE(CountWorkers().started - before.started, before.idle > 0 ? 0u : 1u)
        << "a request that followed an answer started a thread";
}

TEST_F(LookupWorkers, CancelStartsTheReplacementBeforeTheNextRequest) {
    ResolveAnswered();
    AbandonOne();
    const auto afterCancel = CountWorkers();
    EXPECT_EQ(afterCancel.idle, 1) << "no worker ready for the next request";
    EXPECT_EQ(afterCancel.threads, 2);
    for (int i = 0; i < 20; ++i) ResolveAnswered();
    EXPECT_EQ(CountWorkers().started, afterCancel.started) << "lookups after the Cancel started threads";

    // Once its lookup ends, the abandoned worker stays as the spare, and
    // the next Cancel and the lookup after it start nothing.
    backend.Release();
    ASSERT_TRUE(backend.WaitForAnswered(backend.Calls().size(), 5s));
    backend.Hold("silent.test");
    ASSERT_TRUE(Eventually([] { return CountWorkers().idle == kIdleWorkersKept; }, 5s));
    AbandonOne();
    ResolveAnswered();
    EXPECT_EQ(CountWorkers().started, afterCancel.started) << "a Cancel with a spare started a thread";
}

TEST_F(LookupWorkers, AbandonedWorkersAreBoundedAndTheirEndFreesTheLayer) {
    ResolveAnswered();
    // Threads that are not workers: this one, and a sanitizer's own.
    const int threadsBefore = testing_support::ThreadsNow() - CountWorkers().threads;
    ASSERT_GT(threadsBefore, 0);
    for (int i = 0; i < kMostWorkers; ++i) {
        ResolveAnswered();  // requests that can run still run
        AbandonOne();
    }
    // Every worker waits on the silent server: new requests are refused,
    // by name and by address, and start nothing.
    const wsock::u_long addr = inet_addr("10.0.0.1");
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Start(i % 2 ? "silent.test" : "files.test"), nullptr);
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
        EXPECT_EQ(WSAAsyncGetHostByAddr(kWindow, kDone, reinterpret_cast<const char*>(&addr), 4,
                                        AF_INET, buf, sizeof buf),
                  nullptr);
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    }
    EXPECT_EQ(CountWorkers().threads, kMostWorkers);
    EXPECT_LE(testing_support::ThreadsNow(), threadsBefore + kMostWorkers);
    ui::MSG m;
    EXPECT_FALSE(queue.TakePosted(m)) << "a refused or cancelled request posted";

    // The backend gives up: abandoned workers end but for those kept.
    backend.Release();
    EXPECT_TRUE(Eventually([] { return CountWorkers().threads == kIdleWorkersKept; }, 5s));
    EXPECT_TRUE(Eventually([&] { return testing_support::ThreadsNow() == threadsBefore + kIdleWorkersKept; }, 5s))
        << testing_support::ThreadsNow() << " threads, " << threadsBefore << " before";
    const auto settled = CountWorkers();
    ResolveAnswered();
    EXPECT_EQ(CountWorkers().started, settled.started);
    EXPECT_FALSE(queue.TakePosted(m)) << "an abandoned request posted";
}

}  // namespace
