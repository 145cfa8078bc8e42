// A selection's text on the pipes Wayland hands it over on, never blocking
// the loop: ours written to the programs that ask, as far as each pipe
// takes it at a time, and another program's read as it comes, cut at
// kPasteLimit. The driver's wait polls the pipes.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/ui/display/input_event.h"

namespace ui::display {

class TextSender {
public:
    TextSender() = default;
    ~TextSender();
    TextSender(const TextSender&) = delete;
    TextSender& operator=(const TextSender&) = delete;

    // Writes text to fd, which it takes and closes when all is written or
    // the reader has gone. What the pipe does not take now waits for it.
    void Send(int fd, std::shared_ptr<const std::string> text);
    void AppendPollFds(std::vector<pollfd>& fds) const;
    // After the poll: writes on to the pipes it found ready.
    void Ready(std::span<const pollfd> fds);
    std::size_t Pending() const { return m_out.size(); }

    // Readers that take nothing keep their pipes; past this many the oldest
    // is given up.
    static constexpr std::size_t kMostPending = 16;

private:
    struct Out {
        int fd;
        std::shared_ptr<const std::string> text;
        std::size_t done = 0;
    };
    // True when the transfer is over, written or failed.
    static bool WriteSome(Out& out);
    std::vector<Out> m_out;
};

class TextReceiver {
public:
    using Clock = std::chrono::steady_clock;
    TextReceiver() = default;
    ~TextReceiver() { Cancel(); }
    TextReceiver(const TextReceiver&) = delete;
    TextReceiver& operator=(const TextReceiver&) = delete;

    // Reads from fd, which it takes, the text for event; Latin-1 text is
    // made UTF-8. A transfer in progress is given up.
    void Start(int fd, InputEvent event, bool latin1, Clock::time_point deadline);
    void Cancel();
    bool Active() const { return m_fd >= 0; }
    void AppendPollFds(std::vector<pollfd>& fds) const;
    // After the poll: the event with its text once the writer is done,
    // unless it came after the deadline (the user has gone on) or was empty.
    std::optional<InputEvent> Ready(std::span<const pollfd> fds, Clock::time_point now);
    // When a writer that has not ended is given up: its pipe is closed then.
    std::optional<Clock::time_point> Due() const;
    void Elapsed(Clock::time_point now);

private:
    // The text read, once its writer has ended in time.
    std::optional<InputEvent> Finish();

    int m_fd = -1;
    InputEvent m_event;
    bool m_latin1 = false;
    Clock::time_point m_deadline;
    std::string m_text;
};

}  // namespace ui::display
