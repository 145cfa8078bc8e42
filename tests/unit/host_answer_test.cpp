#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/winsock/host_answer.h"
#include "net/winsock/scripted_backend.h"
#include "net/winsock/winsock.h"

namespace {

using wsock::HostAnswer;
using wsock::hostent;

std::vector<std::string> Addresses(const hostent& h) {
    std::vector<std::string> out;
    for (char** p = h.h_addr_list; *p != nullptr; ++p) {
        wsock::in_addr in;
        std::memcpy(&in.s_addr, *p, 4);
        out.emplace_back(wsock::inet_ntoa(in));
    }
    return out;
}

std::vector<std::string> Aliases(const hostent& h) {
    std::vector<std::string> out;
    for (char** p = h.h_aliases; *p != nullptr; ++p) out.emplace_back(*p);
    return out;
}

// Every pointer of a packed entry must point inside the buffer.
void ExpectInside(const hostent& h, const char* buf, std::size_t len) {
    auto inside = [&](const void* p) {
        return static_cast<const char*>(p) >= buf && static_cast<const char*>(p) < buf + len;
    };
    EXPECT_TRUE(inside(h.h_name));
    EXPECT_TRUE(inside(h.h_aliases));
    EXPECT_TRUE(inside(h.h_addr_list));
    for (char** p = h.h_aliases; *p; ++p) EXPECT_TRUE(inside(*p));
    for (char** p = h.h_addr_list; *p; ++p) EXPECT_TRUE(inside(*p + 3));
}

TEST(PackHostent, AliasesAndManyAddresses) {
    std::vector<std::string> dotted;
    for (int i = 1; i <= 20; ++i) dotted.push_back("10.0.0." + std::to_string(i));
    const HostAnswer a = wsock::MakeAnswer("www.example.test", {"web", "w3.example.test"}, dotted);
    alignas(8) char buf[1024];
    ASSERT_TRUE(wsock::PackHostent(a, buf, sizeof buf));
    hostent h;
    std::memcpy(&h, buf, sizeof h);
    EXPECT_STREQ(h.h_name, "www.example.test");
    EXPECT_EQ(Aliases(h), (std::vector<std::string>{"web", "w3.example.test"}));
    EXPECT_EQ(Addresses(h), dotted);
    EXPECT_EQ(h.h_addrtype, 2);
    EXPECT_EQ(h.h_length, 4);
    ExpectInside(h, buf, sizeof buf);
}

TEST(PackHostent, NoAliasesNoAddresses) {
    const HostAnswer a = wsock::MakeAnswer("", {}, {});
    alignas(8) char buf[128];
    ASSERT_TRUE(wsock::PackHostent(a, buf, sizeof buf));
    hostent h;
    std::memcpy(&h, buf, sizeof h);
    EXPECT_STREQ(h.h_name, "");
    EXPECT_EQ(h.h_aliases[0], nullptr);
    EXPECT_EQ(h.h_addr_list[0], nullptr);
}

TEST(PackHostent, ExactFitAndOneByteOver) {
    const HostAnswer a = wsock::MakeAnswer("host.test", {"a", "bb"}, {"1.2.3.4", "5.6.7.8"});
    const std::size_t need = wsock::PackedHostentSize(a);
    std::vector<char> exact(need + 16, '\x5A');
    ASSERT_TRUE(wsock::PackHostent(a, exact.data(), need));
    for (std::size_t i = need; i < exact.size(); ++i) ASSERT_EQ(exact[i], '\x5A') << "wrote past the length";
    hostent h;
    std::memcpy(&h, exact.data(), sizeof h);
    ExpectInside(h, exact.data(), need);
    EXPECT_EQ(Addresses(h), (std::vector<std::string>{"1.2.3.4", "5.6.7.8"}));

    std::vector<char> small(need - 1, '\x5A');
    EXPECT_FALSE(wsock::PackHostent(a, small.data(), small.size()));
    for (char c : small) ASSERT_EQ(c, '\x5A') << "a failed pack wrote into the buffer";
}

TEST(PackHostent, UnalignedBufferIsWrittenSafely) {
    const HostAnswer a = wsock::MakeAnswer("odd.test", {"x"}, {"9.9.9.9"});
    alignas(8) char storage[256];
    char* buf = storage + 3;
    ASSERT_TRUE(wsock::PackHostent(a, buf, sizeof storage - 3));
    hostent h;
    std::memcpy(&h, buf, sizeof h);
    EXPECT_STREQ(h.h_name, "odd.test");
}

}  // namespace
