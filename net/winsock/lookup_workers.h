// Threads that run name-service lookups. One is kept between lookups; a job
// never waits behind a worker that is stuck on a slow server.
#pragma once

#include <functional>

namespace wsock::detail {

// Runs job on an idle worker, or on a new one when all are busy. Returns
// false when no thread could be started.
bool RunOnWorker(std::function<void()> job);

}  // namespace wsock::detail
