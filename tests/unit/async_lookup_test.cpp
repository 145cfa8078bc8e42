#include <gtest/gtest.h>

#include <cstring>

#include "tests/unit/async_fixture.h"

namespace {

using namespace wsock;
using namespace std::chrono_literals;

using testing_support::AsyncLookup;
using testing_support::kDone;
using testing_support::kWindow;

TEST_F(AsyncLookup, CompletionCarriesHandleErrorAndLength) {
    backend.SetAnswer("www.test", MakeAnswer("www.test", {"w"}, {"10.0.0.1", "9.9.9.9"}));
    HANDLE h = WSAAsyncGetHostByName(kWindow, kDone, "www.test", buf, sizeof buf);
    ASSERT_NE(h, nullptr);
    ui::MSG m;
    ASSERT_TRUE(testing_support::WaitPosted(queue, m));
    EXPECT_EQ(m.hwnd, kWindow);
    EXPECT_EQ(m.message, kDone);
    EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(h));
    EXPECT_EQ(WSAGETASYNCERROR(m.lParam), 0u);
    EXPECT_EQ(WSAGETASYNCBUFLEN(m.lParam),
              PackedHostentSize(MakeAnswer("www.test", {"w"}, {"10.0.0.1", "9.9.9.9"})));
    hostent he;
    std::memcpy(&he, buf, sizeof he);
    EXPECT_STREQ(he.h_name, "www.test");
    EXPECT_STREQ(he.h_aliases[0], "w");
    // Once ended, the handle is known but no longer cancellable.
    EXPECT_EQ(WSACancelAsyncRequest(h), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEALREADY);
}

TEST_F(AsyncLookup, ErrorAnswerLeavesBufferUntouched) {
    backend.SetAnswer("nodata.test", MakeError(WSANO_DATA));
    std::memset(buf, 0x5A, sizeof buf);
    ASSERT_NE(WSAAsyncGetHostByName(kWindow, kDone, "nodata.test", buf, sizeof buf), nullptr);
    ui::MSG m;
    ASSERT_TRUE(testing_support::WaitPosted(queue, m));
    EXPECT_EQ(WSAGETASYNCERROR(m.lParam), unsigned(WSANO_DATA));
    for (char c : buf) ASSERT_EQ(c, '\x5A');
}

TEST_F(AsyncLookup, AnswerTooLargeGivesNoBufsWithLengthNeeded) {
    std::vector<std::string> aliases(40, std::string(30, 'a'));
    const HostAnswer big = MakeAnswer("big.test", aliases, {"1.1.1.1"});
    backend.SetAnswer("big.test", big);
    std::memset(buf, 0x5A, sizeof buf);
    ASSERT_NE(WSAAsyncGetHostByName(kWindow, kDone, "big.test", buf, sizeof buf), nullptr);
    ui::MSG m;
    ASSERT_TRUE(testing_support::WaitPosted(queue, m));
    EXPECT_EQ(WSAGETASYNCERROR(m.lParam), unsigned(WSAENOBUFS));
    EXPECT_EQ(WSAGETASYNCBUFLEN(m.lParam), PackedHostentSize(big));
    for (char c : buf) ASSERT_EQ(c, '\x5A');
}

// The empty name asks for this machine's own name; any other name, even
// blanks, is asked as it is.
TEST_F(AsyncLookup, EmptyNameAsksForThisMachine) {
    backend.SetHostName("this-machine.test");
    backend.SetAnswer("this-machine.test", MakeAnswer("this-machine.test", {}, {"10.9.9.9"}));
    for (const char* name : {"", " ", "other.test"}) {
        ASSERT_NE(WSAAsyncGetHostByName(kWindow, kDone, name, buf, sizeof buf), nullptr) << name;
        ui::MSG m;
        ASSERT_TRUE(testing_support::WaitPosted(queue, m)) << name;
    }
    std::vector<std::string> asked;
    for (const auto& call : backend.Calls()) asked.push_back(call.query);
    EXPECT_EQ(asked, (std::vector<std::string>{"this-machine.test", " ", "other.test"}));
}

TEST_F(AsyncLookup, ReverseLookupPassesFourBytesAndType) {
    backend.SetAnswer("10.1.2.3", MakeAnswer("ptr.test", {}, {"10.1.2.3"}));
    const wsock::u_long addr = inet_addr("10.1.2.3");
    ASSERT_NE(WSAAsyncGetHostByAddr(kWindow, kDone, reinterpret_cast<const char*>(&addr), 4, AF_INET,
                                    buf, sizeof buf),
              nullptr);
    ui::MSG m;
    ASSERT_TRUE(testing_support::WaitPosted(queue, m));
    EXPECT_EQ(WSAGETASYNCERROR(m.lParam), 0u);
    const auto calls = backend.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].byAddress);
    EXPECT_EQ(calls[0].query, std::string(reinterpret_cast<const char*>(&addr), 4));
    EXPECT_EQ(calls[0].type, AF_INET);
}

TEST_F(AsyncLookup, CancelWhileHeldMeansNoWriteAndNoMessage) {
    backend.Hold();
    backend.SetAnswer("slow.test", MakeAnswer("slow.test", {}, {"1.2.3.4"}));
    std::memset(buf, 0x5A, sizeof buf);
    HANDLE h = WSAAsyncGetHostByName(kWindow, kDone, "slow.test", buf, sizeof buf);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(backend.WaitForCalls(1, 5s));
    EXPECT_EQ(WSACancelAsyncRequest(h), 0);
    EXPECT_EQ(WSACancelAsyncRequest(h), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEALREADY);

    // While the first worker is still stuck, the next lookup runs elsewhere.
    backend.SetAnswer("fast.test", MakeAnswer("fast.test", {}, {"5.6.7.8"}));
    alignas(8) char other[MAXGETHOSTSTRUCT];
    backend.Release();
    ASSERT_TRUE(backend.WaitForAnswered(1, 5s));
    HANDLE h2 = WSAAsyncGetHostByName(kWindow, kDone, "fast.test", other, sizeof other);
    ASSERT_NE(h2, nullptr);
    EXPECT_NE(h2, h);
    ui::MSG m;
    ASSERT_TRUE(testing_support::WaitPosted(queue, m));
    EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(h2)) << "the cancelled request posted";
    for (char c : buf) ASSERT_EQ(c, '\x5A');
}

TEST_F(AsyncLookup, StuckWorkerDoesNotHoldTheNextLookup) {
    // A backend that blocks only the first name, as a silent server would.
    backend.Hold();
    HANDLE stuck = WSAAsyncGetHostByName(kWindow, kDone, "silent.test", buf, sizeof buf);
    ASSERT_TRUE(backend.WaitForCalls(1, 5s));
    ASSERT_EQ(WSACancelAsyncRequest(stuck), 0);
    // The second lookup waits in the backend too, but on its own worker: both
    // reached the backend while the first was still inside it.
    alignas(8) char other[MAXGETHOSTSTRUCT];
    ASSERT_NE(WSAAsyncGetHostByName(kWindow, kDone, "next.test", other, sizeof other), nullptr);
    EXPECT_TRUE(backend.WaitForCalls(2, 5s));
    backend.Release();
    ui::MSG m;
    ASSERT_TRUE(testing_support::WaitPosted(queue, m));
    EXPECT_EQ(WSAGETASYNCERROR(m.lParam), unsigned(WSAHOST_NOT_FOUND));
    EXPECT_FALSE(testing_support::WaitPosted(queue, m, 100ms)) << "the cancelled one posted";
}

TEST_F(AsyncLookup, HandlesAreNonZeroAndNeverReused) {
    std::vector<HANDLE> seen;
    for (int i = 0; i < 20; ++i) {
        HANDLE h = WSAAsyncGetHostByName(kWindow, kDone, "x", buf, sizeof buf);
        ASSERT_NE(h, nullptr);
        for (HANDLE s : seen) ASSERT_NE(s, h);
        seen.push_back(h);
        ui::MSG m;
        ASSERT_TRUE(testing_support::WaitPosted(queue, m));
    }
}

TEST_F(AsyncLookup, CancelOfUnknownHandleIsInvalid) {
    EXPECT_EQ(WSACancelAsyncRequest(nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    EXPECT_EQ(WSACancelAsyncRequest(reinterpret_cast<HANDLE>(std::uintptr_t{1} << 40)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(AsyncLookup, BadArgumentsFailAtOnce) {
    const wsock::u_long addr = inet_addr("1.2.3.4");
    const char* a = reinterpret_cast<const char*>(&addr);
    EXPECT_EQ(WSAAsyncGetHostByName(kWindow, kDone, nullptr, buf, sizeof buf), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    EXPECT_EQ(WSAAsyncGetHostByAddr(kWindow, kDone, a, 4, 23, buf, sizeof buf), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
    EXPECT_EQ(WSAAsyncGetHostByAddr(kWindow, kDone, a, 16, AF_INET, buf, sizeof buf), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(AsyncLookup, CleanupAbandonsOutstandingRequests) {
    backend.Hold();
    std::memset(buf, 0x5A, sizeof buf);
    backend.SetAnswer("late.test", MakeAnswer("late.test", {}, {"1.2.3.4"}));
    HANDLE h = WSAAsyncGetHostByName(kWindow, kDone, "late.test", buf, sizeof buf);
    ASSERT_TRUE(backend.WaitForCalls(1, 5s));
    ASSERT_EQ(WSACleanup(), 0);
    backend.Release();
    ASSERT_TRUE(backend.WaitForAnswered(1, 5s));
    ui::MSG m;
    EXPECT_FALSE(testing_support::WaitPosted(queue, m, 100ms));
    for (char c : buf) ASSERT_EQ(c, '\x5A');
    EXPECT_EQ(WSACancelAsyncRequest(h), SOCKET_ERROR);
}

TEST(WinSockRegistration, CountAndNotInitialised) {
    ScriptedBackend backend;
    SetBackend(&backend);
    WSADATA data;
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    char buf[64];
    EXPECT_EQ(WSAAsyncGetHostByName(nullptr, kDone, "x", buf, sizeof buf), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);

    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);

    backend.FailStartup(WSASYSNOTREADY);
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), &data), WSASYSNOTREADY);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR) << "a refused start-up registered";
    backend.FailStartup(0);

    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    backend.FailCleanup(WSAEINPROGRESS);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINPROGRESS);
    backend.FailCleanup(0);
    EXPECT_EQ(WSACleanup(), 0) << "a refused clean-up lost the registration";
    SetBackend(nullptr);
}

TEST(WinSockRegistration, SystemLayerNegotiatesVersionOneOne) {
    SetBackend(nullptr);
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 0), &data), WSAVERNOTSUPPORTED);
    EXPECT_EQ(WSAStartup(MAKEWORD(0, 9), &data), WSAVERNOTSUPPORTED);
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
    EXPECT_EQ(data.wHighVersion, MAKEWORD(1, 1));
    EXPECT_EQ(WSACleanup(), 0);
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), nullptr), WSAEFAULT);
}

}  // namespace
