#include "app/ui/display/wayland/selection_transfers.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

#include "app/ui/text/text.h"

namespace ui::display {

namespace {

bool ReadyIn(std::span<const pollfd> fds, int fd, short events) {
    for (const pollfd& p : fds)
        if (p.fd == fd) return (p.revents & (events | POLLHUP | POLLERR | POLLNVAL)) != 0;
    return false;
}

// A write to a pipe whose reader has gone raises SIGPIPE, which ends the
// program here: it is held back around the write, and one it raised is
// taken before it is let through.
ssize_t WriteQuietly(int fd, const char* data, std::size_t size) {
    sigset_t pipe, old, pending;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    const ssize_t n = write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE && !wasPending) {
        const timespec now{};
        while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return n;
}

void Latin1ToUtf8(std::string& text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (b >> 6));
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    text = std::move(utf8);
}

}  // namespace

TextSender::~TextSender() {
    for (const Out& o : m_out) close(o.fd);
}

void TextSender::Send(int fd, std::shared_ptr<const std::string> text) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        close(fd);
        return;
    }
    Out out{fd, std::move(text)};
    if (WriteSome(out)) {
        close(fd);
        return;
    }
    if (m_out.size() >= kMostPending) {
        close(m_out.front().fd);
        m_out.erase(m_out.begin());
    }
    m_out.push_back(std::move(out));
}

bool TextSender::WriteSome(Out& out) {
    while (out.done < out.text->size()) {
        const ssize_t n = WriteQuietly(out.fd, out.text->data() + out.done, out.text->size() - out.done);
        if (n > 0) {
            out.done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }
    return true;
}

void TextSender::AppendPollFds(std::vector<pollfd>& fds) const {
    for (const Out& o : m_out) fds.push_back({o.fd, POLLOUT, 0});
}

void TextSender::Ready(std::span<const pollfd> fds) {
    for (auto it = m_out.begin(); it != m_out.end();) {
        if (ReadyIn(fds, it->fd, POLLOUT) && WriteSome(*it)) {
            close(it->fd);
            it = m_out.erase(it);
        } else {
            ++it;
        }
    }
}

void TextReceiver::Start(int fd, InputEvent event, bool latin1, Clock::time_point deadline) {
    Cancel();
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        close(fd);
        return;
    }
    m_fd = fd;
    m_event = std::move(event);
    m_latin1 = latin1;
    m_deadline = deadline;
    m_text.clear();
}

void TextReceiver::Cancel() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    m_text.clear();
}

void TextReceiver::AppendPollFds(std::vector<pollfd>& fds) const {
    if (m_fd >= 0) fds.push_back({m_fd, POLLIN, 0});
}

std::optional<TextReceiver::Clock::time_point> TextReceiver::Due() const {
    if (m_fd < 0) return std::nullopt;
    return m_deadline;
}

// A writer that neither ends nor stops (it sends a byte now and then) is
// given up as one that sends nothing.
void TextReceiver::Elapsed(Clock::time_point now) {
    if (m_fd >= 0 && now >= m_deadline) Cancel();
}

std::optional<InputEvent> TextReceiver::Ready(std::span<const pollfd> fds, Clock::time_point now) {
    if (m_fd < 0 || !ReadyIn(fds, m_fd, POLLIN)) return std::nullopt;
    if (now > m_deadline) {
        Cancel();
        return std::nullopt;
    }
    // No more than a paste carries, and a character's worth to cut between
    // characters; the rest is never read.
    constexpr std::size_t kWanted = kPasteLimit + MB_LEN_MAX;
    char buf[4096];
    while (m_text.size() < kWanted) {
        const std::size_t room = kWanted - m_text.size();
        const ssize_t n = read(m_fd, buf, room < sizeof buf ? room : sizeof buf);
        if (n > 0) {
            m_text.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
        break;  // the end, or a failed read: what came is all there is
    }
    return Finish();
}

std::optional<InputEvent> TextReceiver::Finish() {
    std::string text = std::move(m_text);
    Cancel();
    if (text.empty()) return std::nullopt;
    if (m_latin1) Latin1ToUtf8(text);
    text.resize(text::CutAtClusterBoundary(text, kPasteLimit));
    InputEvent e = std::move(m_event);
    e.text = std::move(text);
    return e;
}

}  // namespace ui::display
