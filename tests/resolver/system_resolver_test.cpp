// The sockets layer over the system resolver, inside the tests' private
// namespace (in_namespace.sh): its hosts file, its dnsmasq zone, nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/resolver/system_layer_fixture.h"
#include "tests/support/silent_udp_server.h"

namespace {

using namespace std::chrono_literals;
namespace ws = wsock;
using testing_support::kDone;

struct Result {
    unsigned error = 0;
    std::string name;
    std::vector<std::string> aliases;
    std::vector<std::string> addresses;
};

class SystemResolver : public testing_support::SystemLayer {
protected:
    Result Wait(ws::HANDLE h) {
        Result r;
        const int error = Completion(h);
        EXPECT_GE(error, 0) << "no completion";
        r.error = static_cast<unsigned>(error);
        if (error != 0) return r;
        ws::hostent he;
        std::memcpy(&he, buf, sizeof he);
        r.name = he.h_name;
        for (char** p = he.h_aliases; *p; ++p) r.aliases.emplace_back(*p);
        for (char** p = he.h_addr_list; *p; ++p) {
            ws::in_addr in;
            std::memcpy(&in.s_addr, *p, 4);
            r.addresses.emplace_back(ws::inet_ntoa(in));
        }
        std::sort(r.addresses.begin(), r.addresses.end());
        return r;
    }
    Result ByName(const char* name) {
        ws::HANDLE h = Start(name);
        EXPECT_NE(h, nullptr);
        return Wait(h);
    }
    Result ByAddr(const char* dotted) {
        const ws::u_long a = ws::inet_addr(dotted);
        ws::HANDLE h = ws::WSAAsyncGetHostByAddr(nullptr, kDone, reinterpret_cast<const char*>(&a), 4,
                                                 ws::AF_INET, buf, sizeof buf);
        EXPECT_NE(h, nullptr);
        return Wait(h);
    }
};

TEST_F(SystemResolver, HostsFileNameAndAliases) {
    const Result r = ByName("files");
    ASSERT_EQ(r.error, 0u);
    EXPECT_EQ(r.name, "files.quolt.test");
    EXPECT_EQ(r.aliases, (std::vector<std::string>{"files", "filehost"}));
    EXPECT_EQ(r.addresses, (std::vector<std::string>{"10.20.0.1"}));
}

// The empty name is this machine's own, as gethostname tells it (the
// namespace's, which the tests' hosts file knows).
TEST_F(SystemResolver, EmptyNameIsThisMachine) {
    char self[256] = {};
    ASSERT_EQ(gethostname(self, sizeof self - 1), 0);
    const Result r = ByName("");
    ASSERT_EQ(r.error, 0u);
    EXPECT_EQ(r.name, std::string(self) + ".quolt.test");
    EXPECT_EQ(r.aliases, (std::vector<std::string>{self}));
    EXPECT_EQ(r.addresses, (std::vector<std::string>{"10.20.0.17"}));
}

TEST_F(SystemResolver, HostsFileReverse) {
    const Result r = ByAddr("10.20.0.1");
    ASSERT_EQ(r.error, 0u);
    EXPECT_EQ(r.name, "files.quolt.test");
}

TEST_F(SystemResolver, DnsCnameAndSeveralAddresses) {
    Result r = ByName("alias.quolt.test");
    ASSERT_EQ(r.error, 0u);
    EXPECT_EQ(r.name, "www.quolt.test");
    EXPECT_EQ(r.aliases, (std::vector<std::string>{"alias.quolt.test"}));
    EXPECT_EQ(r.addresses, (std::vector<std::string>{"10.30.0.1"}));

    r = ByName("many.quolt.test");
    ASSERT_EQ(r.error, 0u);
    EXPECT_EQ(r.addresses, (std::vector<std::string>{"10.30.0.2", "10.30.0.3", "10.30.0.4"}));
}

TEST_F(SystemResolver, DnsPointerRecord) {
    const Result r = ByAddr("10.2.3.4");
    ASSERT_EQ(r.error, 0u);
    EXPECT_EQ(r.name, "reverse.quolt.test");
    EXPECT_EQ(r.addresses, (std::vector<std::string>{"10.2.3.4"}));
}

TEST_F(SystemResolver, ResolverErrorsMapToWinSockNumbers) {
    EXPECT_EQ(ByName("nowhere.quolt.test").error, unsigned(ws::WSAHOST_NOT_FOUND));
    EXPECT_EQ(ByName("noaddr.quolt.test").error, unsigned(ws::WSANO_DATA));
}

TEST_F(SystemResolver, AnswerTooLargeForTheBufferGivesNoBufs) {
    std::memset(buf, 0x5A, sizeof buf);
    ws::HANDLE h = ws::WSAAsyncGetHostByName(nullptr, kDone, "big.quolt.test", buf, sizeof buf);
    ui::MSG m;
    ASSERT_TRUE(testing_support::WaitPosted(queue, m, 10s));
    EXPECT_EQ(m.wParam, reinterpret_cast<ws::WPARAM>(h));
    EXPECT_EQ(ws::WSAGETASYNCERROR(m.lParam), unsigned(ws::WSAENOBUFS));
    EXPECT_GT(ws::WSAGETASYNCBUFLEN(m.lParam), sizeof buf);
    for (char c : buf) ASSERT_EQ(c, '\x5A');
}

TEST_F(SystemResolver, NonAsciiNameIsLookedUpInItsIdnaForm) {
    const Result r = ByName("b\xc3\xbc" "cher.quolt.test");
    ASSERT_EQ(r.error, 0u);
    EXPECT_EQ(r.name, "xn--bcher-kva.quolt.test");
}

TEST_F(SystemResolver, AnyBytesGiveAResolverErrorAtWorst) {
    const std::string queries[] = {
        "",
        std::string(33, '\xc3') + std::string(33, '\xa9') + std::string(33, 'x'),
        "bad\x01\x02\x1b[2Jname",
        "\xff\xfe\x80invalid-utf8",
        "..",
        std::string(99, 'a'),
    };
    for (const auto& q : queries) {
        const Result r = ByName(q.c_str());
        EXPECT_TRUE(r.error == 0 || (r.error >= 11001 && r.error <= 11004)) << r.error;
    }
}

TEST_F(SystemResolver, SilentServerIsCancelledAtOnceAndTheNextLookupIsFast) {
    // dnsmasq forwards slow.test here.
    testing_support::SilentUdpServer silent(5399);
    ASSERT_TRUE(silent.Listening());

    alignas(8) char stuckBuf[ws::MAXGETHOSTSTRUCT];
    std::memset(stuckBuf, 0x5A, sizeof stuckBuf);
    ws::HANDLE h = ws::WSAAsyncGetHostByName(nullptr, kDone, "hang.slow.test", stuckBuf, sizeof stuckBuf);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(silent.WaitForQuery(5000ms)) << "the lookup never reached the silent server";
    EXPECT_EQ(ws::WSACancelAsyncRequest(h), 0);

    const auto start = std::chrono::steady_clock::now();
    const Result r = ByName("files");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.error, 0u);
    EXPECT_LT(took, 500ms) << "the next lookup waited behind the stuck one";

    ui::MSG m;
    EXPECT_FALSE(testing_support::WaitPosted(queue, m, 1500ms)) << "the cancelled lookup posted";
    for (char c : stuckBuf) ASSERT_EQ(c, '\x5A');
}

}  // namespace
