#include "net/winsock/lookup_workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace wsock::detail {

namespace {

constexpr int kIdleWorkersKept = 1;

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    int idle = 0;  // workers waiting that no job has claimed yet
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
        std::function<void()> job = std::move(pool.jobs.front());
        pool.jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        if (pool.idle >= kIdleWorkersKept) return;
        ++pool.idle;
    }
}

}  // namespace

bool RunOnWorker(std::function<void()> job) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (pool.idle > 0) {
        --pool.idle;
        pool.jobs.push_back(std::move(job));
        pool.wake.notify_one();
        return true;
    }
    try {
        std::thread(WorkerLoop, std::ref(pool)).detach();
    } catch (const std::system_error&) {
        return false;
    }
    pool.jobs.push_back(std::move(job));
    return true;
}

}  // namespace wsock::detail
