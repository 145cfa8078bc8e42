#include "app/ui/display/tty/terminal_rescue.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace ui::display::terminal_rescue {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// A signal handler reaches nothing but static storage: this is what it
// writes, prepared before it can run.
char g_reset[512];
std::size_t g_resetLength = 0;
termios g_modes;
struct sigaction g_before[std::size(kCrashSignals)];  // what each signal did before
volatile sig_atomic_t g_armed = 0;

// The action a crash signal had before Arm: the default one, or a
// sanitizer's report.
void PutBack(int signal) {
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        if (kCrashSignals[i] == signal) sigaction(signal, &g_before[i], nullptr);
}

long long NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

void OnCrash(int signal) {
    Rescue();
    // The action it had before, once the handler returns: the signal is
    // blocked while it runs.
    PutBack(signal);
    raise(signal);
}

}  // namespace

bool WriteWithin(int fd, std::string_view bytes, int boundMs) {
    // Non-blocking only for the time of this write: the open file is the
    // shell's too.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return false;
    if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const long long deadline = NowMs() + boundMs;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) break;
        const long long left = deadline - NowMs();
        if (left <= 0) break;
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, static_cast<int>(left));
    }
    if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags);
    return done == bytes.size();
}

void Rescue() {
    if (!g_armed) return;
    g_armed = 0;
    const int saved = errno;
    WriteWithin(STDOUT_FILENO, std::string_view(g_reset, g_resetLength), kWriteBoundMs);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
    errno = saved;
}

void Arm(const termios& modes, std::string_view reset) {
    g_resetLength = std::min(reset.size(), sizeof g_reset);
    std::memcpy(g_reset, reset.data(), g_resetLength);
    g_modes = modes;
    g_armed = 1;
    struct sigaction sa {};
    sa.sa_handler = OnCrash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &sa, &g_before[i]);
}

void Disarm() {
    if (!g_armed) return;
    g_armed = 0;
    for (int s : kCrashSignals) PutBack(s);
}

}  // namespace ui::display::terminal_rescue
