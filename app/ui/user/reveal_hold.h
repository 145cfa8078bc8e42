// A window that opens while others are on screen is shown a moment later, so
// one that closes again at once (the querying dialog over a hosts-file
// answer) never reaches the screen: no flash, and no output for it.
#pragma once

#include <chrono>

#include "app/ui/user/window.h"

namespace ui::detail {

class RevealHold {
public:
    static constexpr std::chrono::milliseconds kDelay{20};

    // wakeFd: the queue's wake-up, which WaitFd includes.
    explicit RevealHold(int wakeFd);
    ~RevealHold();
    RevealHold(const RevealHold&) = delete;
    RevealHold& operator=(const RevealHold&) = delete;

    // What the loop waits on in place of the queue's wake-up: readable when
    // something was posted or when the held window is due; the wake-up
    // itself where the hold has no descriptors of its own.
    int WaitFd() const { return m_epoll >= 0 ? m_epoll : m_wakeFd; }
    // After a wait woken through WaitFd: reads the timer only once it has
    // run out.
    void ConsumeTimer();
    // Another descriptor the loop's wait includes (an accessibility bus).
    void Watch(int fd);
    void Unwatch(int fd);

    // Holds hwnd back, unless the hold has no timer: then it is shown now.
    void Hold(HWND hwnd);
    void Release() { m_held = nullptr; }
    bool Holds(HWND hwnd) const { return hwnd != nullptr && hwnd == m_held; }
    HWND Held() const { return m_held; }
    bool Due() const { return m_held != nullptr && std::chrono::steady_clock::now() >= m_due; }

private:
    void Close();

    int m_wakeFd;
    int m_timer = -1;
    int m_epoll = -1;
    HWND m_held = nullptr;
    bool m_armed = false;  // the timer runs, or has run out unread
    // Not before the timer runs out: a clock past it means the timer is readable.
    std::chrono::steady_clock::time_point m_due;
};

}  // namespace ui::detail
