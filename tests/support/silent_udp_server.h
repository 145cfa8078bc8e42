// A UDP port on 127.0.0.1 that takes queries and never answers: a name
// server that has gone silent.
#pragma once

#include <chrono>

namespace testing_support {

class SilentUdpServer {
public:
    explicit SilentUdpServer(unsigned short port);
    ~SilentUdpServer();
    SilentUdpServer(const SilentUdpServer&) = delete;
    SilentUdpServer& operator=(const SilentUdpServer&) = delete;
    bool Listening() const { return m_fd >= 0; }
    // Waits, bounded, until a query has reached the port (it is left unread).
    bool WaitForQuery(std::chrono::milliseconds bound) const;

private:
    int m_fd;
};

}  // namespace testing_support
