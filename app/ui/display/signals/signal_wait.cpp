#include "app/ui/display/signals/signal_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <iterator>

namespace ui::display {

namespace {

// Every signal whose default action ends the program without a fault of its
// own; the crash signals (SEGV, BUS, FPE, ILL, ABRT...) cannot wait for the
// loop. The real-time signals stay as they are: the C library uses some.
constexpr int kEnding[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE, SIGALRM,  SIGUSR1, SIGUSR2,
                           SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR, SIGSTKFLT};

// What the handler reaches, in static storage since it may run in any
// thread at any moment. The pipe is made once and never closed: a handler
// that read its number just before a close would write into whatever file
// took the number next.
int g_pipe[2] = {-1, -1};
std::atomic<bool> g_taking{false};
std::atomic<int> g_ending{0};  // the first ending signal of this wait
std::atomic<void (*)()> g_lastResort{nullptr};

bool IsEnding(int signal) { return std::find(std::begin(kEnding), std::end(kEnding), signal) != std::end(kEnding); }

void OnSignal(int signal) {
    const int saved = errno;
    if (g_taking.load()) {
        if (IsEnding(signal)) {
            int none = 0;
            if (g_ending.compare_exchange_strong(none, signal)) {
                alarm(SignalWait::kGraceSeconds);
            } else if (signal == SIGALRM) {
                // The grace has run out (or another SIGALRM came): the end
                // the loop could not bring about.
                if (void (*rescue)() = g_lastResort.load()) rescue();
                _exit(ExitStatusFor(g_ending.load()));
            }
        }
        // A full pipe already wakes the wait; this one is dropped.
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t n = write(g_pipe[1], &number, 1);
    }
    errno = saved;
}

void Catch(int signal) {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // A system call that a signal interrupts goes on: the signal is the
    // loop's to act on. Except for one that ends the program: the call then
    // returns, so that a sanitizer that defers handlers to the end of a call
    // runs this one, and the grace's alarm, while a write is held.
    sa.sa_flags = IsEnding(signal) ? 0 : SA_RESTART;
    sigaction(signal, &sa, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
}

}  // namespace

SignalWait::SignalWait(std::initializer_list<int> others) {
    assert(!g_taking.load() && "one SignalWait at a time");
    static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
                      std::atomic<void (*)()>::is_always_lock_free,
                  "a handler may only touch lock-free atomics");
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_error = errno;
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    m_fd = g_pipe[0];
    while (Take() != 0) {
        // What an earlier wait left is not this one's.
    }
    g_taking.store(true);
    for (int s : kEnding) {
        // One ignored from the start stays ignored, as nohup asks of SIGHUP.
        struct sigaction now {};
        if (sigaction(s, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
        Catch(s);
    }
    for (int s : others) Catch(s);
}

SignalWait::~SignalWait() {
    g_taking.store(false);
    // The clean exit got here: no last resort.
    if (g_ending.exchange(0) != 0) alarm(0);
    g_lastResort.store(nullptr);
}

void SignalWait::SetLastResort(void (*rescue)()) { g_lastResort.store(rescue); }

int SignalWait::Take() {
    unsigned char number;
    for (;;) {
        const ssize_t n = read(m_fd, &number, 1);
        if (n == 1) return number;
        if (n < 0 && errno == EINTR) continue;
        return 0;
    }
}

bool SignalWait::Ends(int signal) { return IsEnding(signal); }

}  // namespace ui::display
