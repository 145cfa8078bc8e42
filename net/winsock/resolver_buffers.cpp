#include "net/winsock/resolver_buffers.h"

#include <algorithm>
#include <utility>

namespace wsock {

std::vector<char> ResolverBuffers::Take() {
    std::lock_guard lock(m_mutex);
    // The largest kept one first: it is the size the last answers needed.
    while (!m_kept.empty()) {
        std::vector<char> buffer = std::move(m_kept.back());
        m_kept.pop_back();
        if (buffer.size() >= m_size) return buffer;
    }
    return std::vector<char>(m_size);
}

void ResolverBuffers::Give(std::vector<char> buffer) {
    std::lock_guard lock(m_mutex);
    m_size = std::max(m_size, buffer.size());
    if (buffer.size() >= m_size && m_kept.size() < kKept) m_kept.push_back(std::move(buffer));
}

}  // namespace wsock
