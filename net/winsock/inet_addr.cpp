#include <cstring>

#include "net/winsock/winsock.h"

namespace wsock {

namespace {

// One part: decimal, octal after a leading 0, or hexadecimal after 0x.
// Stops at the first byte that is not a digit of its base; false on no digit
// or on a value above 0xFFFFFFFF.
bool ParsePart(const char*& p, std::uint64_t& value) {
    unsigned base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    value = 0;
    int digits = 0;
    for (;; ++p, ++digits) {
        unsigned d;
        const char c = *p;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else break;
        if (d >= base) return false;  // 8 or 9 in an octal part
        value = value * base + d;
        if (value > 0xFFFFFFFFu) return false;
    }
    return digits > 0;
}

}  // namespace

u_long inet_addr(const char* cp) {
    if (cp == nullptr) return INADDR_NONE;
    std::uint64_t parts[4];
    int count = 0;
    const char* p = cp;
    for (;;) {
        if (count == 4 || !ParsePart(p, parts[count])) return INADDR_NONE;
        ++count;
        if (*p == '\0') break;
        if (*p != '.') return INADDR_NONE;
        ++p;
    }
    // Every part but the last is one byte; the last fills the bytes left.
    std::uint64_t host = 0;
    for (int i = 0; i < count - 1; ++i) {
        if (parts[i] > 0xFF) return INADDR_NONE;
        host |= parts[i] << (24 - 8 * i);
    }
    const std::uint64_t lastMax = 0xFFFFFFFFull >> (8 * (count - 1));
    if (parts[count - 1] > lastMax) return INADDR_NONE;
    host |= parts[count - 1];

    const unsigned char bytes[4] = {static_cast<unsigned char>(host >> 24),
                                    static_cast<unsigned char>(host >> 16),
                                    static_cast<unsigned char>(host >> 8),
                                    static_cast<unsigned char>(host)};
    u_long network;
    std::memcpy(&network, bytes, 4);
    return network;
}

}  // namespace wsock
