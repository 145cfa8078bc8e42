// The private buffers of the resolver's reentrant calls, kept between
// lookups. Each lookup takes one of the size the answers so far needed and
// gives it back, grown if it had to grow (ERANGE), so a large answer or a
// long hosts-file line costs its growth once, not on every lookup. Any
// thread; lookups running at once each hold a buffer of their own.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace wsock {

class ResolverBuffers {
public:
    static constexpr std::size_t kFirst = 2048;
    // Buffers kept for the next lookups: as many as workers are kept idle.
    static constexpr std::size_t kKept = 2;

    std::vector<char> Take();
    void Give(std::vector<char> buffer);

private:
    std::mutex m_mutex;
    std::size_t m_size = kFirst;  // the largest a lookup has needed; guarded by m_mutex
    std::vector<std::vector<char>> m_kept;  // guarded by m_mutex
};

}  // namespace wsock
