#include "app/ui/user/reveal_hold.h"

#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace ui::detail {

RevealHold::RevealHold(int wakeFd)
    : m_timer(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)), m_epoll(epoll_create1(EPOLL_CLOEXEC)) {
    for (const int fd : {m_timer, wakeFd}) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev);
    }
}

RevealHold::~RevealHold() {
    close(m_epoll);
    close(m_timer);
}

void RevealHold::Watch(int fd) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev);
}

void RevealHold::Unwatch(int fd) { epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr); }

void RevealHold::Hold(HWND hwnd) {
    m_held = hwnd;
    m_due = std::chrono::steady_clock::now() + kDelay;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(kDelay).count();
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    timerfd_settime(m_timer, 0, &when, nullptr);
}

void RevealHold::ConsumeTimer() {
    std::uint64_t expirations;
    while (read(m_timer, &expirations, sizeof expirations) < 0 && errno == EINTR) {
    }
}

}  // namespace ui::detail
