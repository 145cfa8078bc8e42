// The queue and the reveal hold under a limit of open files that leaves them
// fewer descriptors than they make: the queue says it failed, and the hold
// holds nothing back while its wait still sees what is posted. Each test
// runs in a process of its own (one CTest test each), so its limit touches
// nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/ui/user/message_queue.h"
#include "app/ui/user/reveal_hold.h"

namespace {

// Leaves room for `room` more descriptors than are open now, until the end
// of the scope.
class DescriptorRoom {
public:
    explicit DescriptorRoom(int room) {
        EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &m_before), 0);
        const int lowest = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(lowest, 0);
        close(lowest);
        // A new descriptor takes the lowest free number, which the limit bounds:
        // those open above it take no room.
        for (int fd = lowest; fd < lowest + room; ++fd) EXPECT_EQ(fcntl(fd, F_GETFD), -1) << fd << " is open";
        rlimit now = m_before;
        now.rlim_cur = static_cast<rlim_t>(lowest + room);
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &now), 0);
    }
    ~DescriptorRoom() { setrlimit(RLIMIT_NOFILE, &m_before); }

private:
    rlimit m_before{};
};

TEST(DescriptorLimit, QueueWithoutItsWakeUpSaysWhy) {
    DescriptorRoom room(0);
    ui::MessageQueue queue;
    EXPECT_FALSE(queue.Ok());
    EXPECT_EQ(queue.Error(), EMFILE);
}

// Room for the queue's wake-up and then for none, or only one, of the hold's
// own two descriptors.
TEST(DescriptorLimit, HoldWithoutItsDescriptorsShowsAtOnceAndWaitsOnTheQueue) {
    for (const int extra : {0, 1}) {
        // The post comes from another thread, as an answer does. That thread
        // starts and ends outside the limit: UndefinedBehaviorSanitizer's
        // type check of its start and end would want a descriptor of its own.
        std::mutex mutex;
        std::condition_variable changed;
        bool started = false, posted = false, released = false;
        ui::MessageQueue* target = nullptr;
        std::thread poster([&] {
            std::unique_lock lock(mutex);
            started = true;
            changed.notify_all();
            changed.wait(lock, [&] { return target != nullptr; });
            target->Post(ui::MSG{nullptr, 0x400, 0, 0});
            posted = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        });
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
        lock.unlock();
        {
            DescriptorRoom room(1 + extra);
            ui::MessageQueue queue;
            EXPECT_TRUE(queue.Ok());
            ui::detail::RevealHold hold(queue.WakeFd());
            const auto window = reinterpret_cast<ui::HWND>(0x10);
            hold.Hold(window);
            EXPECT_FALSE(hold.Holds(window)) << "room for " << extra << " of its descriptors";
            lock.lock();
            target = &queue;
            changed.notify_all();
            changed.wait(lock, [&] { return posted; });
            lock.unlock();
            // The loop's one wait sees that post, or the answer would never
            // be taken.
            pollfd p{hold.WaitFd(), POLLIN, 0};
            EXPECT_EQ(poll(&p, 1, 1000), 1) << "room for " << extra << " of its descriptors";
            hold.ConsumeTimer();
        }
        lock.lock();
        released = true;
        changed.notify_all();
        lock.unlock();
        poster.join();
    }
}

}  // namespace
