// What a top-level window must paint again: a few rectangles rather than
// their union, so that a change at the top of a window and one at its
// bottom (or its frame alone) do not repaint everything in between.
// Internal to app/ui/user.
#pragma once

#include <cstddef>

#include "app/ui/user/window.h"

namespace ui::detail {

class DirtyRegion {
public:
    // Past this many rectangles the region becomes their union.
    static constexpr std::size_t kMost = 8;

    // Adds an area; one overlapping another merges with it.
    void Add(RECT r);
    bool Empty() const { return m_count == 0; }
    std::size_t Count() const { return m_count; }
    const RECT& operator[](std::size_t i) const { return m_rects[i]; }
    RECT Bounds() const;

private:
    RECT m_rects[kMost];
    std::size_t m_count = 0;
};

}  // namespace ui::detail
