#include "app/ui/user/reveal_hold.h"

#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace ui::detail {

RevealHold::RevealHold(int wakeFd) : m_wakeFd(wakeFd) {
    m_timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (m_timer >= 0) m_epoll = epoll_create1(EPOLL_CLOEXEC);
    bool added = m_epoll >= 0;
    for (const int fd : {m_timer, wakeFd}) {
        if (!added) break;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        added = epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) == 0;
    }
    // Without its descriptors (a low limit of open files) nothing is held
    // back: each window is shown at once, and the loop waits on the queue
    // alone.
    if (!added) Close();
}

RevealHold::~RevealHold() { Close(); }

void RevealHold::Close() {
    if (m_epoll >= 0) close(m_epoll);
    if (m_timer >= 0) close(m_timer);
    m_epoll = m_timer = -1;
}

void RevealHold::Watch(int fd) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev);
}

void RevealHold::Unwatch(int fd) { epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr); }

void RevealHold::Hold(HWND hwnd) {
    if (m_timer < 0) return;
    itimerspec when{};
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(kDelay).count();
    when.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    if (timerfd_settime(m_timer, 0, &when, nullptr) != 0) return;
    m_held = hwnd;
    m_armed = true;
    m_due = std::chrono::steady_clock::now() + kDelay;
}

void RevealHold::ConsumeTimer() {
    if (!m_armed || std::chrono::steady_clock::now() < m_due) return;
    std::uint64_t expirations;
    ssize_t n;
    while ((n = read(m_timer, &expirations, sizeof expirations)) < 0 && errno == EINTR) {
    }
    // The clock may pass the moment before the expiry reaches the timer (it
    // fires on another CPU): until it is read it stays armed, or the wait
    // would read as ready for ever and the loop spin.
    if (n == static_cast<ssize_t>(sizeof expirations)) m_armed = false;
}

}  // namespace ui::detail
