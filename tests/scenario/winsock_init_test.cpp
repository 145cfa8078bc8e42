// The start-up object on its own: how many calls reach the platform.
#include <gtest/gtest.h>

#include "net/winsock/scripted_backend.h"
#include "net/winsock_init.h"

namespace {

using wsock::MAKEWORD;

class WinSockInit : public ::testing::Test {
protected:
    void SetUp() override { wsock::SetBackend(&backend); }
    void TearDown() override {
        while (wsock::WSACleanup() == 0) {
        }
        wsock::SetBackend(nullptr);
    }
    wsock::ScriptedBackend backend;
};

TEST_F(WinSockInit, StartupTwiceCallsThePlatformOnce) {
    CWinSockInit init(1, 1);
    EXPECT_EQ(init.Startup(), 1);
    EXPECT_EQ(init.Startup(), 1);
    EXPECT_EQ(backend.StartupCalls(), 1);
    init.Cleanup();
    init.Cleanup();
    EXPECT_EQ(backend.CleanupCalls(), 1);
}

TEST_F(WinSockInit, RefusedCleanupIsTriedAgainByTheDestructor) {
    {
        CWinSockInit init(1, 1);
        ASSERT_EQ(init.Startup(), 1);
        backend.FailCleanup(10036);
        init.Cleanup();  // refused: a box (on standard error here), still started
        EXPECT_EQ(backend.CleanupCalls(), 1);
        backend.FailCleanup(0);
    }
    EXPECT_EQ(backend.CleanupCalls(), 2) << "the destructor did not try again";
}

TEST_F(WinSockInit, TheVersionWordAndTheCheckAgainstOneOne) {
    // Only the low 8 bits of each number are used; 1.1 is required whatever was asked.
    CWinSockInit init(0x101, 0x201);
    EXPECT_EQ(init.Startup(), 1);
    EXPECT_EQ(backend.LastRequestedVersion(), 0x0101);
    init.Cleanup();
    backend.OfferVersion(MAKEWORD(1, 2));
    CWinSockInit wrong(1, 1);
    EXPECT_EQ(wrong.Startup(), 0);
    wrong.Cleanup();
    EXPECT_EQ(backend.CleanupCalls(), 2) << "a start-up with the wrong version was not undone";
}

}  // namespace
