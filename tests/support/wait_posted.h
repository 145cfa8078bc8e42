// Takes the next posted message, waiting at most `bound`: a test fails
// instead of hanging.
#pragma once

#include <poll.h>

#include <chrono>

#include "app/ui/user/message_queue.h"

namespace testing_support {

inline bool WaitPosted(ui::MessageQueue& queue, ui::MSG& out,
                       std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (queue.TakePosted(out)) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{queue.WakeFd(), POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) > 0) queue.ConsumeWake();
    }
}

}  // namespace testing_support
