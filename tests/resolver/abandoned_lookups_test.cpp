// Lookups abandoned on a name server that never answers, against the system
// resolver inside the tests' namespace (in_namespace.sh): dnsmasq forwards
// slow.test to a silent port, and the resolver gives up after one second.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "net/winsock/lookup_workers.h"
#include "tests/resolver/system_layer_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/proc_self.h"
#include "tests/support/silent_udp_server.h"

namespace {

using namespace std::chrono_literals;
namespace ws = wsock;
using testing_support::DescriptorsNow;
using testing_support::Eventually;
using testing_support::ThreadsNow;

class SilentServer : public testing_support::SystemLayer {
protected:
    void SetUp() override {
        SystemLayer::SetUp();
        ASSERT_TRUE(silent.Listening());
    }

    // Starts a lookup on the silent server and cancels it at once; false
    // when the layer refused to start it.
    bool StartAndCancel() {
        ws::HANDLE h = Start("hang.slow.test");
        if (h == nullptr) {
            EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK);
            return false;
        }
        EXPECT_EQ(ws::WSACancelAsyncRequest(h), 0);
        return true;
    }

    // The completion error of a hosts-file lookup, started as soon as the
    // layer accepts it; -1 when it never did within the bound.
    int ResolveHostsFileName() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        ws::HANDLE h;
        while ((h = Start("files")) == nullptr) {
            EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK);
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(20ms);
        }
        return Completion(h);
    }

    testing_support::SilentUdpServer silent{5399};  // dnsmasq forwards slow.test here
};

TEST_F(SilentServer, ThousandCancelsHoldBoundedThreadsAndDescriptors) {
    ASSERT_EQ(ResolveHostsFileName(), 0);  // the kept worker now exists
    const int threads = ThreadsNow();
    const int descriptors = DescriptorsNow();
    const long resident = testing_support::ResidentKiB();
    int refused = 0;
    for (int i = 0; i < 1000; ++i)
        if (!StartAndCancel()) ++refused;
    const int threadsAfter = ThreadsNow();
    const int descriptorsAfter = DescriptorsNow();
    std::printf("after 1000 cancels: %d threads (%d before), %d descriptors (%d before), "
                "%ld KiB resident (%ld before), %d refused\n",
                threadsAfter, threads, descriptorsAfter, descriptors, testing_support::ResidentKiB(),
                resident, refused);
    // The kept worker is among the bounded ones; each abandoned worker holds
    // at most the one socket its resolver waits on.
    EXPECT_LE(threadsAfter, threads - 1 + ws::detail::kMostWorkers);
    EXPECT_LE(descriptorsAfter, descriptors + ws::detail::kMostWorkers);
    EXPECT_GE(refused, 1000 - ws::detail::kMostWorkers);

    // Abandoned workers end when their resolver gives up, but for those kept.
    const int threadsKept = threads - 1 + ws::detail::kIdleWorkersKept;
    EXPECT_TRUE(Eventually([&] { return ThreadsNow() == threadsKept; }, 30s))
        << ThreadsNow() << " threads, " << threadsKept << " expected";
    EXPECT_TRUE(Eventually([&] { return DescriptorsNow() == descriptors; }, 30s))
        << DescriptorsNow() << " descriptors, " << descriptors << " before";
    EXPECT_EQ(ResolveHostsFileName(), 0);
    ui::MSG m;
    EXPECT_FALSE(testing_support::WaitPosted(queue, m, 200ms)) << "a cancelled lookup posted";
}

TEST_F(SilentServer, HostsFileNameResolvesAfterCancelsUnderADescriptorLimit) {
    ASSERT_EQ(ResolveHostsFileName(), 0);
    // Threads that are not workers: this one, and a sanitizer's own.
    const int others = ThreadsNow() - ws::detail::CountWorkers().threads;
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_LT(DescriptorsNow(), 32) << "the limit leaves the resolver no room";
    for (int i = 0; i < 100; ++i) StartAndCancel();
    // Refused while every worker waits on the silent server, never failed
    // for want of a descriptor.
    EXPECT_EQ(ResolveHostsFileName(), 0);
    // The process ends only once the abandoned workers have, so that none is
    // torn down inside the resolver.
    EXPECT_TRUE(Eventually([&] { return ThreadsNow() == others + ws::detail::kIdleWorkersKept; }, 30s));
}

}  // namespace
