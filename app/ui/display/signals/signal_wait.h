// Signals taken in a driver's one wait, through a self-pipe, never acted on
// in a handler: each signal that ends the program then goes through the
// normal clean-up, and the exit status tells which one it was. No thread
// blocks them, so one sent to any thread (a worker's, by tgkill) is caught
// as one sent to the process.
#pragma once

#include <signal.h>

#include <initializer_list>

namespace ui::display {

class SignalWait {
public:
    // Catches the signals that end a program (except those ignored from the
    // start), and `others`, in every thread. One at a time.
    explicit SignalWait(std::initializer_list<int> others = {});
    // From here on those signals are caught and dropped: one that comes
    // while the program ends must not end it another way.
    ~SignalWait();
    SignalWait(const SignalWait&) = delete;
    SignalWait& operator=(const SignalWait&) = delete;

    bool Ok() const { return m_fd >= 0; }
    // The errno of the failure when not Ok.
    int Error() const { return m_error; }
    // Readable when a signal has come.
    int Fd() const { return m_fd; }
    // The next signal that arrived, or 0 when none is waiting.
    int Take();

    static bool Ends(int signal);

    // Once an ending signal has come, the clean exit has kGraceSeconds: a
    // loop held where nothing can reach it (a write to a terminal that
    // takes no output) must not keep the program from ending. Past them,
    // `rescue` (async-signal-safe) puts back what it can and the program
    // ends with the signal's status all the same.
    static constexpr unsigned kGraceSeconds = 2;
    void SetLastResort(void (*rescue)());

private:
    int m_fd = -1;
    int m_error = 0;
};

// The status of a program ended by a signal, after its clean-up: as a shell
// reports one killed by it.
constexpr int ExitStatusFor(int signal) { return 128 + signal; }
// The status of a program whose display or terminal went away.
constexpr int kExitDisplayLost = 1;

}  // namespace ui::display
