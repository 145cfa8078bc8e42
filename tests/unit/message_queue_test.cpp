#include <gtest/gtest.h>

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
