#include "app/ui/user/message_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace ui {

MessageQueue::MessageQueue() : m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (m_wakeFd < 0) m_error = errno;
}

MessageQueue::~MessageQueue() {
    if (m_wakeFd >= 0) close(m_wakeFd);
}

void MessageQueue::Post(const MSG& msg) {
    {
        std::lock_guard lock(m_mutex);
        if (std::this_thread::get_id() == m_owner) {
            // After what other threads posted before it, in order.
            m_batch.insert(m_batch.end(), m_incoming.begin(), m_incoming.end());
            m_incoming.clear();
            m_batch.push_back(msg);
            return;
        }
        m_incoming.push_back(msg);
        if (m_signalled) return;
        m_signalled = true;
    }
    // Outside the lock, so the woken loop does not wait for it. A full
    // counter still reads as readable, so a failed write loses nothing.
    const std::uint64_t one = 1;
    while (write(m_wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

bool MessageQueue::TakePosted(MSG& out) {
    if (m_batch.empty()) {
        std::lock_guard lock(m_mutex);
        m_batch.insert(m_batch.end(), m_incoming.begin(), m_incoming.end());
        m_incoming.clear();
    }
    if (m_batch.empty()) return false;
    out = m_batch.front();
    m_batch.pop_front();
    return true;
}

void MessageQueue::PostQuit(int exitCode) {
    m_quit = true;
    m_quitCode = exitCode;
}

bool MessageQueue::QuitPending(int* exitCode) const {
    if (m_quit && exitCode != nullptr) *exitCode = m_quitCode;
    return m_quit;
}

bool MessageQueue::TakeQuit(int& exitCode) {
    if (!m_quit) return false;
    m_quit = false;
    exitCode = m_quitCode;
    return true;
}

bool MessageQueue::Empty() {
    if (!m_batch.empty()) return false;
    std::lock_guard lock(m_mutex);
    return m_incoming.empty();
}

void MessageQueue::ConsumeWake() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_signalled) return;
    }
    std::uint64_t count;
    ssize_t n;
    while ((n = read(m_wakeFd, &count, sizeof count)) < 0 && errno == EINTR) {
    }
    // A wake-up flagged but not yet written stays flagged, and is read once
    // it is; what it announces is taken before the loop waits.
    if (n != static_cast<ssize_t>(sizeof count)) return;
    std::lock_guard lock(m_mutex);
    m_signalled = false;
}

void WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

}  // namespace ui
