#include "net/winsock/hosts_line_budget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace wsock {

namespace {

// Besides the line and its word pointers: the buffer's alignment, the
// address and its pointer pair kept before the line, the newline, the
// terminator and the marker byte after it, and the pointers' alignment.
constexpr std::size_t kLineOverhead = 64;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::size_t LineBudget(std::string_view line) {
    std::size_t words = 0;
    bool inWord = false;
    for (char c : line) {
        if (!IsSpace(c) && !inWord) ++words;
        inWord = !IsSpace(c);
    }
    // Any word may become an alias pointer; a null ends the list.
    return kLineOverhead + line.size() + sizeof(char*) * (words + 1);
}

}  // namespace

std::size_t HostsLineBudget(std::string_view text) {
    std::size_t most = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        most = std::max(most, LineBudget(text.substr(0, end)));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return most;
}

bool HostsFileBudget::Identity::operator==(const Identity& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
}

std::size_t HostsFileBudget::Bytes() {
    struct stat st {};
    if (stat(m_path.c_str(), &st) != 0) return 0;
    const Identity now{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    std::lock_guard lock(m_mutex);
    if (now == m_measured) return m_bytes;

    const int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::string text;
    char chunk[16384];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    if (n < 0) return 0;
    m_bytes = HostsLineBudget(text);
    m_measured = now;
    return m_bytes;
}

}  // namespace wsock
