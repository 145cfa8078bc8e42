#include <gtest/gtest.h>

#include <poll.h>

#include <thread>
#include <vector>

#include "app/ui/user/message_queue.h"
#include "tests/support/wait_posted.h"

namespace {

using ui::MSG;

TEST(MessageQueue, TakesInPostedOrderThenQuit) {
    ui::MessageQueue q;
    for (unsigned i = 0; i < 5; ++i) q.Post(MSG{nullptr, 0x400 + i, i, 0});
    q.PostQuit(3);
    MSG m;
    for (unsigned i = 0; i < 5; ++i) {
        ASSERT_TRUE(q.TakePosted(m));
        EXPECT_EQ(m.message, 0x400 + i);
    }
    EXPECT_FALSE(q.TakePosted(m));
    int code = 0;
    ASSERT_TRUE(q.TakeQuit(code));
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(q.TakeQuit(code));
}

TEST(MessageQueue, PostsFromOtherThreadsWakeTheWaiter) {
    ui::MessageQueue q;
    constexpr int kThreads = 4, kEach = 1000;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&q, t] {
            for (int i = 0; i < kEach; ++i)
                q.Post(MSG{nullptr, 0x400, static_cast<ui::WPARAM>(t), i});
        });
    std::vector<int> next(kThreads, 0);
    MSG m;
    for (int n = 0; n < kThreads * kEach; ++n) {
        ASSERT_TRUE(testing_support::WaitPosted(q, m));
        // Each thread's messages arrive in the order that thread posted them.
        EXPECT_EQ(m.lParam, next[m.wParam]++);
    }
    for (auto& t : posters) t.join();
    EXPECT_TRUE(q.Empty());
}

// The queue's own thread takes what it posts before it waits: no wake-up,
// and what other threads posted before comes first.
TEST(MessageQueue, OwnPostsNeedNoWakeUpAndKeepTheOrder) {
    ui::MessageQueue q;
    std::thread([&q] { q.Post(MSG{nullptr, 0x401, 0, 0}); }).join();
    q.Post(MSG{nullptr, 0x402, 0, 0});
    std::thread([&q] { q.Post(MSG{nullptr, 0x403, 0, 0}); }).join();
    q.Post(MSG{nullptr, 0x404, 0, 0});
    EXPECT_TRUE(q.HasOwnPosts());
    MSG m;
    for (unsigned want = 0x401; want <= 0x404; ++want) {
        ASSERT_TRUE(q.TakePosted(m));
        EXPECT_EQ(m.message, want);
    }
    q.ConsumeWake();
    pollfd p{q.WakeFd(), POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 0) << "a wake-up left to read";
    q.Post(MSG{nullptr, 0x405, 0, 0});
    EXPECT_EQ(poll(&p, 1, 0), 0) << "its own post woke its own thread";
    ASSERT_TRUE(q.TakePosted(m));
    EXPECT_FALSE(q.HasOwnPosts());
}

// Posts from other threads wake the loop until it consumes the wake-up,
// which leaves the descriptor quiet; a post after that wakes it again.
TEST(MessageQueue, WakesUntilConsumedThenAgain) {
    ui::MessageQueue q;
    pollfd p{q.WakeFd(), POLLIN, 0};
    for (int round = 0; round < 3; ++round) {
        std::thread([&q, round] {
            for (int i = 0; i < 10; ++i) q.Post(MSG{nullptr, 0x400, static_cast<ui::WPARAM>(round), i});
        }).join();
        EXPECT_EQ(poll(&p, 1, 0), 1) << "round " << round << ": posts from another thread did not wake";
        q.ConsumeWake();
        EXPECT_EQ(poll(&p, 1, 0), 0) << "round " << round << ": a wake-up left after it was consumed";
        MSG m;
        int taken = 0;
        while (q.TakePosted(m)) ++taken;
        EXPECT_EQ(taken, 10);
    }
    // Consuming with nothing written reads nothing and does not block.
    q.ConsumeWake();
    EXPECT_EQ(poll(&p, 1, 0), 0);
}

TEST(MessageQueue, WakeFdIsQuietWhenNothingIsPosted) {
    ui::MessageQueue q;
    q.Post(MSG{nullptr, 1, 0, 0});
    MSG m;
    ASSERT_TRUE(testing_support::WaitPosted(q, m));
    q.ConsumeWake();
    pollfd p{q.WakeFd(), POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 0);
}

}  // namespace
