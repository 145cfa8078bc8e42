// The sockets layer started over a backend (the system resolver, or one a
// test scripts), its completions posted to a queue the test reads.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "app/ui/user/message_queue.h"
#include "net/winsock/backend.h"
#include "net/winsock/winsock.h"
#include "tests/support/wait_posted.h"

namespace testing_support {

inline constexpr wsock::UINT kDone = 0x0401;
inline wsock::HWND const kWindow = reinterpret_cast<wsock::HWND>(std::uintptr_t{0x77});

class LayerTest : public ::testing::Test {
protected:
    // nullptr: the system resolver.
    void StartLayer(wsock::Backend* backend) {
        wsock::SetBackend(backend);
        wsock::SetMessagePoster([this](wsock::HWND w, wsock::UINT m, wsock::WPARAM wp, wsock::LPARAM lp) {
            queue.Post(ui::MSG{w, m, wp, lp});
            return true;
        });
        wsock::WSADATA data;
        ASSERT_EQ(wsock::WSAStartup(wsock::MAKEWORD(1, 1), &data), 0);
    }
    void TearDown() override {
        while (wsock::WSACleanup() == 0) {
        }
        wsock::SetMessagePoster(nullptr);
        wsock::SetBackend(nullptr);
    }

    wsock::HANDLE Start(const char* name) {
        return wsock::WSAAsyncGetHostByName(kWindow, kDone, name, buf, sizeof buf);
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
