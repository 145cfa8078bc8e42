#include <gtest/gtest.h>

#include <cstring>

#include "net/winsock/winsock.h"

namespace {

using wsock::inet_addr;
using wsock::INADDR_NONE;

// The bytes of an address as they lie in memory: network order.
wsock::u_long Bytes(unsigned a, unsigned b, unsigned c, unsigned d) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                                    static_cast<unsigned char>(c), static_cast<unsigned char>(d)};
    wsock::u_long v;
    std::memcpy(&v, bytes, 4);
    return v;
}

struct Case {
    const char* text;
    wsock::u_long expected;
};

TEST(InetAddr, AcceptedForms) {
    const Case cases[] = {
        {"1.2.3.4", Bytes(1, 2, 3, 4)},
        {"0.0.0.0", Bytes(0, 0, 0, 0)},
        {"10.0.0.1", Bytes(10, 0, 0, 1)},
        {"255.255.255.254", Bytes(255, 255, 255, 254)},
        {"127.1", Bytes(127, 0, 0, 1)},                // two parts: last fills three bytes
        {"10.1.65535", Bytes(10, 1, 255, 255)},        // three parts: last fills two bytes
        {"1.16777215", Bytes(1, 255, 255, 255)},
        {"3232235777", Bytes(192, 168, 1, 1)},         // one part: the whole address
        {"0x7f.1", Bytes(127, 0, 0, 1)},               // hexadecimal part
        {"0XC0.0Xa8.0x1.0xFF", Bytes(192, 168, 1, 255)},
        {"0177.0.0.01", Bytes(127, 0, 0, 1)},          // octal parts
        {"0300.0250.01.01", Bytes(192, 168, 1, 1)},
        {"00", Bytes(0, 0, 0, 0)},
        {"0xffffffff", INADDR_NONE},                   // all ones is indistinguishable
        {"0xfffffffe", Bytes(255, 255, 255, 254)},
    };
    for (const auto& c : cases) EXPECT_EQ(inet_addr(c.text), c.expected) << c.text;
}

TEST(InetAddr, RejectedForms) {
    const char* rejected[] = {
        "",                 // empty
        "255.255.255.255",  // the all-ones address
        "1.2.3.4.5",        // five parts
        "1.2.3.256",        // last byte too large
        "256.1.2.3",        // leading part too large
        "1.2.65536",        // three-part tail too large
        "1.16777216",       // two-part tail too large
        "4294967296",       // one part beyond 32 bits
        "99999999999999999999",
        "1.2.3.4 ",         // trailing text
        " 1.2.3.4",         // leading blank
        "1.2.3.4x",
        "1..2.3",           // empty part
        "1.2.3.",           // trailing dot
        ".1.2.3",
        "08.1.1.1",         // 8 is no octal digit
        "0x",               // hexadecimal prefix without digits
        "0x1g.0.0.1",
        "-1.2.3.4",
        "+1.2.3.4",
        "a.b.c.d",
        "localhost",
        "1.2.3.4\n",
    };
    for (const char* text : rejected) EXPECT_EQ(inet_addr(text), INADDR_NONE) << '"' << text << '"';
    EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);
}

TEST(InetNtoa, FormatsNetworkOrderBytes) {
    wsock::in_addr in{Bytes(10, 0, 255, 7)};
    EXPECT_STREQ(wsock::inet_ntoa(in), "10.0.255.7");
    in.s_addr = Bytes(255, 255, 255, 255);
    EXPECT_STREQ(wsock::inet_ntoa(in), "255.255.255.255");
}

}  // namespace
