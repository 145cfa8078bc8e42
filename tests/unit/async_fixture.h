// The sockets layer started over a scripted backend, its completions posted
// to a queue the test reads.
#pragma once

#include <gtest/gtest.h>

#include "app/ui/user/message_queue.h"
#include "net/winsock/backend.h"
#include "net/winsock/scripted_backend.h"
#include "net/winsock/winsock.h"
#include "tests/support/wait_posted.h"

namespace testing_support {

inline constexpr wsock::UINT kDone = 0x0401;
inline wsock::HWND const kWindow = reinterpret_cast<wsock::HWND>(std::uintptr_t{0x77});

class AsyncLookup : public ::testing::Test {
protected:
    void SetUp() override {
        wsock::SetBackend(&backend);
        wsock::SetMessagePoster([this](wsock::HWND w, wsock::UINT m, wsock::WPARAM wp, wsock::LPARAM lp) {
            queue.Post(ui::MSG{w, m, wp, lp});
            return true;
        });
        wsock::WSADATA data;
        ASSERT_EQ(wsock::WSAStartup(wsock::MAKEWORD(1, 1), &data), 0);
    }
    void TearDown() override {
        // Workers leave the backend before it is destroyed.
        backend.Release();
        EXPECT_TRUE(backend.WaitForAnswered(backend.Calls().size(), std::chrono::seconds(5)));
        while (wsock::WSACleanup() == 0) {
        }
        wsock::SetMessagePoster(nullptr);
        wsock::SetBackend(nullptr);
    }
    wsock::ScriptedBackend backend;
    ui::MessageQueue queue;
    alignas(8) char buf[wsock::MAXGETHOSTSTRUCT];
};

}  // namespace testing_support
