#include "app/ui/user/reveal_hold.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "app/ui/user/message_queue.h"

namespace {

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

// This process's timer descriptors.
std::set<int> Timers() {
    std::set<int> fds;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return fds;
    while (dirent* e = readdir(dir)) {
        char target[64] = {};
        const std::string path = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == "anon_inode:[timerfd]")
            fds.insert(std::atoi(e->d_name));
    }
    closedir(dir);
    return fds;
}

// The clock may pass the hold's moment before the timer's expiry reaches its
// descriptor (the timer fires on another CPU, late under load): here its
// expiry is put 5 ms past the moment. Consumed at the moment, the expiry that
// comes after must still be taken, or the loop's wait reads as ready for ever
// and it spins without waiting.
TEST(RevealHoldTimer, AnExpiryLaterThanTheClockIsStillTaken) {
    ui::MessageQueue queue;
    ASSERT_TRUE(queue.Ok());
    const std::set<int> before = Timers();
    ui::detail::RevealHold hold(queue.WakeFd());
    std::set<int> made = Timers();
    for (const int fd : before) made.erase(fd);
    ASSERT_EQ(made.size(), 1u) << "the hold's timer is not to be found in /proc/self/fd";
    const int timer = *made.begin();
    const auto window = reinterpret_cast<ui::HWND>(0x10);
    hold.Hold(window);
    ASSERT_TRUE(hold.Holds(window));
    itimerspec late{};
    late.it_value.tv_nsec = (ui::detail::RevealHold::kDelay + std::chrono::milliseconds(5)) /
                            std::chrono::nanoseconds(1);
    ASSERT_EQ(timerfd_settime(timer, 0, &late, nullptr), 0);
    while (!hold.Due()) {
    }
    hold.ConsumeTimer();  // before the expiry has arrived
    hold.Release();
    EXPECT_FALSE(Readable(hold.WaitFd()));
    pollfd p{hold.WaitFd(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 1000), 1);  // the expiry, late
    hold.ConsumeTimer();              // the loop's next wake-up
    EXPECT_FALSE(Readable(hold.WaitFd())) << "the late expiry was never read";
}

// A wake-up from the queue alone leaves a timer that has not run out armed:
// its expiry is read when it comes, not before.
TEST(RevealHoldTimer, AWakeUpBeforeTheMomentLeavesTheTimerToCome) {
    ui::MessageQueue queue;
    ASSERT_TRUE(queue.Ok());
    ui::detail::RevealHold hold(queue.WakeFd());
    const auto window = reinterpret_cast<ui::HWND>(0x10);
    hold.Hold(window);
    hold.ConsumeTimer();
    EXPECT_FALSE(Readable(hold.WaitFd()));
    pollfd p{hold.WaitFd(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 1000), 1);
    EXPECT_TRUE(hold.Due());
    hold.ConsumeTimer();
    EXPECT_FALSE(Readable(hold.WaitFd()));
}

}  // namespace
