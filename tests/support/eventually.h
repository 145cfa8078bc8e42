// Waits for a condition that other threads bring about, polling it within a
// bound: a test fails instead of hanging.
#pragma once

#include <chrono>
#include <thread>

namespace testing_support {

template <typename Pred>
bool Eventually(Pred pred, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace testing_support
