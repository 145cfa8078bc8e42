// The user-interface thread's queue of posted messages. Posting is safe from
// any thread; everything else runs on the user-interface thread.
#pragma once

#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "app/ui/user/message.h"

namespace ui {

// It belongs to the thread that makes it.
class MessageQueue {
public:
    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    // Whether its wake-up could be made; without it no loop can wait, and
    // the program cannot run. Error() is the errno of the failure.
    bool Ok() const { return m_wakeFd >= 0; }
    int Error() const { return m_error; }
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Any thread. A post from another thread wakes a waiting loop, once
    // until the wake-up is consumed; one from the queue's own thread, which
    // takes its messages before it waits, needs no wake-up.
    void Post(const MSG& msg);

    // The oldest posted message not yet taken, if any.
    bool TakePosted(MSG& out);

    // A pending quit request, taken once.
    void PostQuit(int exitCode);
    bool TakeQuit(int& exitCode);
    // Whether one is pending, with its code, left in place.
    bool QuitPending(int* exitCode) const;

    // True when nothing posted waits to be taken.
    bool Empty();
    // The queue's own thread only: whether its own posts wait to be taken,
    // which no wake-up announces.
    bool HasOwnPosts() const { return !m_batch.empty(); }

    // The eventfd that becomes readable when something is posted; a loop
    // includes it in its one blocking wait and calls ConsumeWake after.
    int WakeFd() const { return m_wakeFd; }
    // Reads the wake-up only where one was written.
    void ConsumeWake();

private:
    std::mutex m_mutex;
    std::vector<MSG> m_incoming;  // guarded by m_mutex
    bool m_signalled = false;     // guarded by m_mutex: a wake-up is written, or about to be
    std::deque<MSG> m_batch;      // user-interface thread only
    const std::thread::id m_owner = std::this_thread::get_id();
    bool m_quit = false;
    int m_quitCode = 0;
    int m_wakeFd;
    int m_error = 0;
};

// Blocks until fd is readable, with no timeout; retries on EINTR.
void WaitReadable(int fd);

}  // namespace ui
