// How large the resolver's private buffer must be at its first try. The C
// library reads every line of the hosts file whole into that buffer, with
// its parse (a pointer per word) after it, so one long line anywhere in the
// file fails every lookup with ERANGE until the buffer holds it.
#pragma once

#include <cstddef>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace wsock {

// Bytes the hosts-file parse of the C library takes for the longest line of
// text; 0 for no line.
std::size_t HostsLineBudget(std::string_view text);

// The budget of one file, measured once and again whenever the file
// changes. Any thread.
class HostsFileBudget {
public:
    explicit HostsFileBudget(std::string path) : m_path(std::move(path)) {}
    // 0 when the file cannot be read.
    std::size_t Bytes();

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
        timespec changed{};
        bool operator==(const Identity&) const;
    };

    std::mutex m_mutex;
    const std::string m_path;
    Identity m_measured;  // guarded by m_mutex
    std::size_t m_bytes = 0;
};

}  // namespace wsock
