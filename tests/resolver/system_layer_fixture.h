// The sockets layer started over the system resolver inside the tests'
// namespace (in_namespace.sh), its completions posted to a queue the test
// reads.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "app/ui/user/message_queue.h"
#include "net/winsock/backend.h"
#include "net/winsock/winsock.h"
#include "tests/support/wait_posted.h"

namespace testing_support {

class SystemLayer : public ::testing::Test {
protected:
    static constexpr wsock::UINT kDone = 0x0401;

    void SetUp() override {
        ASSERT_NE(getenv("QUOLT_IN_NAMESPACE"), nullptr) << "run through tests/resolver/in_namespace.sh";
        wsock::SetBackend(nullptr);
        wsock::SetMessagePoster([this](wsock::HWND w, wsock::UINT m, wsock::WPARAM wp, wsock::LPARAM lp) {
            queue.Post(ui::MSG{w, m, wp, lp});
            return true;
        });
        wsock::WSADATA data;
        ASSERT_EQ(wsock::WSAStartup(wsock::MAKEWORD(1, 1), &data), 0);
    }
    void TearDown() override {
        wsock::WSACleanup();
        wsock::SetMessagePoster(nullptr);
    }

    wsock::HANDLE Start(const char* name) {
        return wsock::WSAAsyncGetHostByName(nullptr, kDone, name, buf, sizeof buf);
    }

    // The completion's error for the request h; -1 when none came in time
    // or another request's came.
    int Completion(wsock::HANDLE h) {
        ui::MSG m;
        if (!WaitPosted(queue, m, std::chrono::seconds(10))) return -1;
        EXPECT_EQ(m.wParam, reinterpret_cast<wsock::WPARAM>(h)) << "another request posted";
        if (m.wParam != reinterpret_cast<wsock::WPARAM>(h)) return -1;
        return static_cast<int>(wsock::WSAGETASYNCERROR(m.lParam));
    }

    ui::MessageQueue queue;
    alignas(8) char buf[wsock::MAXGETHOSTSTRUCT];
};

}  // namespace testing_support
