// Threads that run name-service lookups. One is kept between lookups; a job
// never waits behind a worker that is stuck on a slow server, and the number
// of threads stays bounded however many lookups are abandoned there.
#pragma once

#include <cstdint>
#include <functional>

#include "net/winsock/host_answer.h"

namespace wsock::detail {

// Every worker thread, busy, idle or abandoned on a silent server. Each one
// stuck in the resolver holds a socket and a stack until its resolver gives
// up (timeout times attempts per server, 10 s by default), and more of them
// do not bring an answer sooner. A person cancelling once a second reaches
// the bound only on a server that stays silent, and then the next request
// is refused instead of costing the process a thread and a descriptor more:
// 8 leaves nearly all of even a 64-descriptor limit to the rest of the
// process.
constexpr int kMostWorkers = 8;

// Runs lookup on an idle worker, or on a new one while fewer than
// kMostWorkers exist. Once lookup returns, the worker counts as idle again
// and then runs deliver with the answer, so a request that follows the
// answer at once finds it free. Returns false when no worker is free and
// none may start.
bool RunOnWorker(std::function<HostAnswer()> lookup,
                 std::function<void(const HostAnswer&)> deliver);

// A cancelled request leaves its worker waiting in the resolver. Starts the
// one that takes its place now, unless a worker is idle already or the
// bound is reached, so the next lookup does not wait for a thread start.
void ReplaceAbandonedWorker();

struct WorkerCounts {
    int threads = 0;  // worker threads that exist
    int idle = 0;     // of those, free for the next job
    std::uint64_t started = 0;  // threads started since the process began
    std::uint64_t delivered = 0;  // jobs whose answer was delivered or discarded
};

// For tests and benchmarks.
WorkerCounts CountWorkers();

}  // namespace wsock::detail
