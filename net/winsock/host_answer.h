// A name-service answer before it is packed into the caller's buffer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wsock {

struct HostAnswer {
    int error = 0;  // 0, or the sockets error number of the failure
    std::string name;
    std::vector<std::string> aliases;
    short addrtype = 2;
    short length = 4;
    std::vector<std::string> addresses;  // each exactly `length` raw bytes
};

// Bytes a packed answer takes, hostent included.
std::size_t PackedHostentSize(const HostAnswer& answer);

// Lays the answer out as a hostent at the start of buf, every pointer pointing
// inside buf. Writes nothing and returns false when it does not fit.
bool PackHostent(const HostAnswer& answer, char* buf, std::size_t buflen);

}  // namespace wsock
