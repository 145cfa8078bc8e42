#include "app/ui/display/tty/terminal_rescue.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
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

void OnCrash(int signal) {
    if (g_armed) {
        g_armed = 0;
        std::size_t done = 0;
        while (done < g_resetLength) {
            const ssize_t n = write(STDOUT_FILENO, g_reset + done, g_resetLength - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
    }
    // The action it had before, once the handler returns: the signal is
    // blocked while it runs.
    PutBack(signal);
    raise(signal);
}

}  // namespace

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
