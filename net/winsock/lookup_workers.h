// Threads that run name-service lookups, kept between lookups; a job never
// waits behind a worker that is stuck on a slow server, and the number of
// threads stays bounded however many lookups are abandoned there.
#pragma once

#include <cstdint>
#include <functional>

#include "net/winsock/host_answer.h"

namespace wsock::detail {

// The most worker threads at once, busy, idle or abandoned. A worker
// abandoned on a silent server holds a thread and a socket until its
// resolver gives up (timeout times attempts per server: 10 s by default),
// and more of them waiting there bring no answer sooner. Eight lets someone
// cancel and retry several times within that wait, costs at most eight
// descriptors (a sliver of even a 64-descriptor limit) and a few hundred
// KiB; past it a request is refused until a worker is free again.
constexpr int kMostWorkers = 8;

// Idle workers kept rather than ended. One serves lookups one after
// another; a second exists only once a Cancel has needed a replacement, and
// staying lets the lookup after the next Cancel run on a thread that is
// already running, where a new one would cost its start and its first
// scheduling.
constexpr int kIdleWorkersKept = 2;

// Runs lookup on an idle worker, or on a new one while fewer than
// kMostWorkers exist. Once lookup returns, the worker counts as idle again
// and then runs deliver with the answer, so a request that follows the
// answer at once finds it free. Returns false when no worker is free and
// none may start.
bool RunOnWorker(std::function<HostAnswer()> lookup,
                 std::function<void(const HostAnswer&)> deliver);

// The layer has started: a worker waits, idle, for the first request, so
// that the first lookup finds a running thread as the later ones do and
// pays no thread start (its stack, a malloc arena of its own). Nothing when
// a worker is idle already or the bound is reached.
void StartIdleWorker();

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
