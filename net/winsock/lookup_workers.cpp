#include "net/winsock/lookup_workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace wsock::detail {

namespace {

struct Job {
    std::function<HostAnswer()> lookup;
    std::function<void(const HostAnswer&)> deliver;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;  // each one claimed by a worker that will take it
    int threads = 0;
    int idle = 0;  // workers free that no job has claimed yet
    std::uint64_t started = 0;
    std::uint64_t delivered = 0;
};

Pool& ThePool() {
    // Immortal: detached workers may still run while the process exits.
    static Pool* pool = new Pool;
    return *pool;
}

void WorkerLoop(Pool& pool) {
    std::unique_lock lock(pool.mutex);
    for (;;) {
        pool.wake.wait(lock, [&] { return !pool.jobs.empty(); });
        Job job = std::move(pool.jobs.front());
        pool.jobs.pop_front();
        lock.unlock();
        const HostAnswer answer = job.lookup();
        lock.lock();
        // Free again before the answer goes out: the request that follows
        // the answer must find this worker, not start another.
        const bool stays = pool.idle < kIdleWorkersKept;
        if (stays) ++pool.idle;
        lock.unlock();
        job.deliver(answer);
        job = {};
        lock.lock();
        ++pool.delivered;
        if (!stays) {
            --pool.threads;
            return;
        }
    }
}

// Under pool.mutex. The new worker counts as claimed; the caller either
// queues its job or counts it idle.
bool StartWorkerLocked(Pool& pool) {
    if (pool.threads >= kMostWorkers) return false;
    try {
        std::thread(WorkerLoop, std::ref(pool)).detach();
    } catch (const std::system_error&) {
        return false;
    }
    ++pool.threads;
    ++pool.started;
    return true;
}

}  // namespace

bool RunOnWorker(std::function<HostAnswer()> lookup,
                 std::function<void(const HostAnswer&)> deliver) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (pool.idle > 0)
        --pool.idle;
    else if (!StartWorkerLocked(pool))
        return false;
    pool.jobs.push_back(Job{std::move(lookup), std::move(deliver)});
    pool.wake.notify_one();
    return true;
}

void StartIdleWorker() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (pool.idle == 0 && StartWorkerLocked(pool)) ++pool.idle;
}

void ReplaceAbandonedWorker() { StartIdleWorker(); }

WorkerCounts CountWorkers() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return WorkerCounts{pool.threads, pool.idle, pool.started, pool.delivered};
}

}  // namespace wsock::detail
