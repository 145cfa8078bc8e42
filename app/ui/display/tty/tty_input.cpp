// The terminal's side of the wait: its bytes, read here and decoded by the
// key decoder (no library reads them, so an unfinished sequence can never
// hold the loop in a read), and the signals.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "app/ui/display/tty/terminal_modes.h"
#include "app/ui/display/tty/tty_driver.h"

namespace ui::display {

namespace {

// How long the rest of an escape sequence may take to come: Esc alone then
// answers at once to a person, and a terminal's sequence still arrives whole.
constexpr std::chrono::milliseconds kEscapeDelay{25};

}  // namespace

bool TtyDriver::Wait(int wakeFd, InputEvent& event) {
    for (;;) {
        if (!m_events.empty()) {
            event = std::move(m_events.front());
            m_events.pop_front();
            return true;
        }
        pollfd fds[3] = {{wakeFd, POLLIN, 0}, {m_lost ? -1 : STDIN_FILENO, POLLIN, 0}, {m_signals->Fd(), POLLIN, 0}};
        const int ready = poll(fds, 3, EscapeWait());
        if (ready < 0) {
            if (errno == EINTR) continue;
            TerminalLost();
            continue;
        }
        if (ready == 0) {
            // The input stopped within a sequence or a paste: it ends here.
            m_keys.InputStopped();
            TakeKeys();
            continue;
        }
        if (fds[2].revents & POLLIN) ReadSignals();
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
        if (!m_events.empty()) continue;
        if (fds[0].revents & POLLIN) return false;
    }
}

bool TtyDriver::TakePending(InputEvent& event) {
    if (m_events.empty()) {
        // What the terminal has sent already; the wait handles a hang-up.
        pollfd fds[2] = {{m_lost ? -1 : STDIN_FILENO, POLLIN, 0}, {m_signals->Fd(), POLLIN, 0}};
        if (poll(fds, 2, 0) > 0) {
            if (fds[1].revents & POLLIN) ReadSignals();
            if (fds[0].revents & POLLIN) ReadInput();
        }
        if (m_events.empty() && EscapeWait() == 0) {
            m_keys.InputStopped();
            TakeKeys();
        }
    }
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

// Milliseconds until an unfinished sequence ends, or -1 with none.
int TtyDriver::EscapeWait() const {
    if (!m_keys.Waiting()) return -1;
    const auto left = kEscapeDelay - (std::chrono::steady_clock::now() - m_lastInput);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::max<decltype(ms)>(ms, 0));
}

void TtyDriver::ReadInput() {
    // One read after poll said there is input: it returns what has come
    // without waiting for more, so the descriptor is never switched to
    // non-blocking (a mode the shell would inherit).
    char buf[4096];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        TerminalLost();
        return;
    }
    m_lastInput = std::chrono::steady_clock::now();
    m_keys.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
    TakeKeys();
}

void TtyDriver::TakeKeys() {
    for (InputEvent e; m_keys.Take(e);) m_events.push_back(std::move(e));
}

void TtyDriver::ReadSignals() {
    while (const int s = m_signals->Take()) {
        switch (s) {
        case SIGWINCH: Resized(); break;
        case SIGTSTP: Suspend(); break;
        case SIGCONT: {
            m_shownValid = false;
            m_frame.Forget();
            InputEvent e;
            e.kind = InputEvent::Kind::Repaint;
            m_events.push_back(e);
            break;
        }
        default:
            if (SignalWait::Ends(s)) EndRun(ExitStatusFor(s));
            break;
        }
    }
}

void TtyDriver::Suspend() {
    // Leave the screen as it was, stop, and come back on SIGCONT. Before
    // the first frame the screen is not yet taken over: that frame does it.
    if (m_tookOver) WriteToTerminal(m_modesOff + terminal_modes::Leave(m_shown.Rows()));
    terminal_modes::Apply(m_shellModes);
    raise(SIGSTOP);
    terminal_modes::Apply(m_programModes);
    if (m_tookOver) WriteToTerminal(m_modesOn + terminal_modes::Enter(m_shown.Rows(), false));
    m_shownValid = false;
    m_frame.Forget();
    InputEvent e;
    e.kind = InputEvent::Kind::Repaint;
    m_events.push_back(e);
}

void TtyDriver::TerminalLost() {
    m_lost = true;
    if (!m_ending) std::fputs("quolt: the terminal was lost.\n", stderr);
    EndRun(kExitDisplayLost);
}

// The first reason to end is the one the exit status tells.
void TtyDriver::EndRun(int status) {
    if (m_ending) return;
    m_ending = true;
    InputEvent e;
    e.kind = InputEvent::Kind::Quit;
    e.status = status;
    m_events.push_back(e);
}

}  // namespace ui::display
