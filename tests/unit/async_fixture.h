// The sockets layer over a scripted backend.
#pragma once

#include <chrono>

#include "net/winsock/scripted_backend.h"
#include "tests/support/layer_fixture.h"

namespace testing_support {

class AsyncLookup : public LayerTest {
protected:
    void SetUp() override { StartLayer(&backend); }
    void TearDown() override {
        // Workers leave the backend before it is destroyed.
        backend.Release();
        EXPECT_TRUE(backend.WaitForAnswered(backend.Calls().size(), std::chrono::seconds(5)));
        LayerTest::TearDown();
    }
    wsock::ScriptedBackend backend;
};

}  // namespace testing_support
