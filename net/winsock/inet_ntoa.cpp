#include <cstdio>
#include <cstring>

#include "net/winsock/winsock.h"

namespace wsock {

char* inet_ntoa(in_addr in) {
    // Valid until the next call on the same thread.
    thread_local char text[16];
    unsigned char b[4];
    std::memcpy(b, &in.s_addr, 4);
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return text;
}

}  // namespace wsock
