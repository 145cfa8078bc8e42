#include "app/ui/display/grid/grid_driver.h"

#include <algorithm>

namespace ui::display {

GridDriver::GridDriver(int cols, int rows) : m_screen(cols, rows) { ResizeScreen(cols, rows); }

void GridDriver::ResizeScreen(int cols, int rows) {
    m_screen.Resize(cols, rows);
    m_dirty.assign(static_cast<std::size_t>(m_screen.Rows()), true);
    m_composed.assign(static_cast<std::size_t>(m_screen.Rows()), false);
}

void GridDriver::Damage(Rect area) {
    const Rect r = area.Intersect(ScreenRect());
    for (int y = r.top; y < r.bottom && r.left < r.right; ++y) m_dirty[static_cast<std::size_t>(y)] = true;
}

void GridDriver::TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) {
    const auto [it, added] = m_surfaces.try_emplace(id);
    Surface& s = it->second;
    if (added && std::find(m_order.begin(), m_order.end(), id) == m_order.end()) m_order.push_back(id);
    const Rect extent = info.iconic ? m_look.IconicExtent(info.window, info.caption) : info.window;
    // The screen changes only where a surface appears, goes or moves; what
    // it shows changes through its paint.
    const bool shownElsewhere = s.info.visible != info.visible || !(extent == s.extent);
    if (shownElsewhere && s.info.visible) Damage(s.extent);
    // A surface that changes size starts blank; the layer paints it again.
    if (added || extent.Width() != s.extent.Width() || extent.Height() != s.extent.Height()) {
        s.resized = true;
        s.cells.SetCanShow(m_look.ShowsWhat());
    }
    s.extent = extent;
    s.info = info;
    if (shownElsewhere && s.info.visible) Damage(s.extent);
}

CellGrid& GridDriver::Cells(Surface& s) {
    if (s.resized) {
        s.cells.Resize(s.extent.Width(), s.extent.Height());
        s.resized = false;
    }
    return s.cells;
}

void GridDriver::TopLevelDestroyed(std::uintptr_t id) {
    const auto it = m_surfaces.find(id);
    if (it == m_surfaces.end()) return;
    if (it->second.info.visible) Damage(it->second.extent);
    m_surfaces.erase(it);
    std::erase(m_order, id);
}

bool GridDriver::Shown(std::uintptr_t id) const {
    const auto it = m_surfaces.find(id);
    return it != m_surfaces.end() && it->second.info.visible;
}

bool GridDriver::ShownAlike(const std::vector<std::uintptr_t>& a, const std::vector<std::uintptr_t>& b) const {
    auto i = a.begin(), j = b.begin();
    for (;;) {
        while (i != a.end() && !Shown(*i)) ++i;
        while (j != b.end() && !Shown(*j)) ++j;
        if (i == a.end() || j == b.end()) return i == a.end() && j == b.end();
        if (*i++ != *j++) return false;
    }
}

void GridDriver::Restack(const std::vector<std::uintptr_t>& bottomFirst) {
    if (bottomFirst == m_order) return;
    // A window not shown that comes or goes, or moves among the others,
    // changes nothing on the screen.
    const bool shownAlike = ShownAlike(bottomFirst, m_order);
    m_order = bottomFirst;
    if (shownAlike) return;
    for (const auto& [id, s] : m_surfaces)
        if (s.info.visible) Damage(s.extent);
}

Painter& GridDriver::BeginPaint(std::uintptr_t id, Rect clip) {
    const auto it = m_surfaces.find(id);
    if (it == m_surfaces.end()) {
        m_painter.Begin(m_nowhere, {0, 0}, {0, 0, 0, 0});
        return m_painter;
    }
    Surface& s = it->second;
    const Point origin{s.info.client.left - s.extent.left, s.info.client.top - s.extent.top};
    m_painter.Begin(Cells(s), origin, clip.Offset(origin.x, origin.y));
    m_painting = id;
    m_paintArea = clip.Offset(s.info.client.left, s.info.client.top);
    return m_painter;
}

void GridDriver::EndPaint(std::uintptr_t id) {
    const auto it = m_surfaces.find(id);
    if (it == m_surfaces.end() || m_painting != id) return;
    it->second.cells.ResetClip();
    if (it->second.info.visible) Damage(m_paintArea.Intersect(it->second.extent));
    m_painting = 0;
}

void GridDriver::Compose() {
    const int cols = m_screen.Cols();
    for (int y = 0; y < m_screen.Rows(); ++y) {
        const auto row = static_cast<std::size_t>(y);
        m_composed[row] = m_dirty[row];
        if (!m_dirty[row]) continue;
        m_dirty[row] = false;
        m_screen.Fill(0, y, cols, y + 1, " ", 0, CellRole::Desktop);
        // Bottom first, so each window covers those below it.
        for (std::uintptr_t id : m_order) {
            const auto it = m_surfaces.find(id);
            if (it == m_surfaces.end() || !it->second.info.visible) continue;
            Surface& s = it->second;
            if (y < s.extent.top || y >= s.extent.bottom) continue;
            m_screen.Paste(s.extent.left, y, Cells(s), 0, y - s.extent.top, s.extent.Width());
        }
    }
}

void GridDriver::SetCanShow(text::CanShow canShow) {
    m_look.SetCanShow(canShow);
    for (auto& [id, s] : m_surfaces) s.cells.SetCanShow(canShow);
}

Size GridDriver::LargestWindow() const {
    Size need;
    for (const auto& [id, s] : m_surfaces)
        if (s.info.visible && !s.info.iconic) {
            need.cx = std::max(need.cx, s.info.window.Width());
            need.cy = std::max(need.cy, s.info.window.Height());
        }
    return need;
}

}  // namespace ui::display
