#include "app/ui/user/dirty_region.h"

namespace ui::detail {

namespace {

// Overlapping, or side by side with a whole edge in common: painting them
// as one paints nothing more than both.
bool Touch(const RECT& a, const RECT& b) {
    if (a.Intersects(b)) return true;
    if (a.top == b.top && a.bottom == b.bottom) return a.right == b.left || b.right == a.left;
    if (a.left == b.left && a.right == b.right) return a.bottom == b.top || b.bottom == a.top;
    return false;
}

}  // namespace

void DirtyRegion::Add(RECT r) {
    if (r.Empty()) return;
    // Each merge may reach another rectangle: merge until none touches.
    for (std::size_t i = 0; i < m_count;) {
        if (!Touch(m_rects[i], r)) {
            ++i;
            continue;
        }
        r = r.Union(m_rects[i]);
        m_rects[i] = m_rects[--m_count];
        i = 0;
    }
    if (m_count == kMost) {
        r = r.Union(Bounds());
        m_count = 0;
    }
    m_rects[m_count++] = r;
}

RECT DirtyRegion::Bounds() const {
    RECT all{};
    for (std::size_t i = 0; i < m_count; ++i) all = all.Union(m_rects[i]);
    return all;
}

}  // namespace ui::detail
