#include "app/ui/display/signals/signal_wait.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace ui::display {

namespace {

// Every signal whose default action ends the program without a fault of its
// own; the crash signals (SEGV, BUS, FPE, ILL, ABRT...) cannot wait for the
// loop. The real-time signals stay as they are: the C library uses some.
constexpr int kEnding[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE, SIGALRM,  SIGUSR1, SIGUSR2,
                           SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR, SIGSTKFLT};

}  // namespace

SignalWait::SignalWait(std::initializer_list<int> others) {
    sigemptyset(&m_set);
    for (int s : kEnding) {
        // One ignored from the start stays ignored, as nohup asks of SIGHUP.
        struct sigaction now {};
        if (sigaction(s, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
        sigaddset(&m_set, s);
    }
    for (int s : others) sigaddset(&m_set, s);
    pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
    m_fd = signalfd(-1, &m_set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_fd < 0) m_error = errno;
}

SignalWait::~SignalWait() {
    if (m_fd >= 0) close(m_fd);
    pthread_sigmask(SIG_UNBLOCK, &m_set, nullptr);
}

int SignalWait::Take() {
    signalfd_siginfo info;
    for (;;) {
        const ssize_t n = read(m_fd, &info, sizeof info);
        if (n == static_cast<ssize_t>(sizeof info)) return static_cast<int>(info.ssi_signo);
        if (n < 0 && errno == EINTR) continue;
        return 0;
    }
}

bool SignalWait::Ends(int signal) {
    for (int s : kEnding)
        if (s == signal) return true;
    return false;
}

}  // namespace ui::display
