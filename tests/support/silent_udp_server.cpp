#include "tests/support/silent_udp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

SilentUdpServer::SilentUdpServer(unsigned short port) : m_fd(socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(m_fd);
        m_fd = -1;
    }
}

bool SilentUdpServer::WaitForQuery(std::chrono::milliseconds bound) const {
    pollfd p{m_fd, POLLIN, 0};
    return m_fd >= 0 && poll(&p, 1, static_cast<int>(bound.count())) == 1 && (p.revents & POLLIN) != 0;
}

SilentUdpServer::~SilentUdpServer() {
    if (m_fd >= 0) close(m_fd);
}

}  // namespace testing_support
