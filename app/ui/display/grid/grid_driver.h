// What the terminal and headless drivers share: the grid look, one cell
// surface per top-level window, and the screen composed from them in
// z-order, only in the rows where something changed.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/ui/display/driver.h"
#include "app/ui/display/grid/cell_grid.h"
#include "app/ui/display/grid/grid_look.h"
#include "app/ui/display/grid/grid_painter.h"

namespace ui::display {

class GridDriver : public Driver {
public:
    const Look& GetLook() override { return m_look; }
    Rect ScreenRect() override { return {0, 0, m_screen.Cols(), m_screen.Rows()}; }
    Rect WorkArea() override { return ScreenRect(); }
    void TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) override;
    void TopLevelDestroyed(std::uintptr_t id) override;
    void Restack(const std::vector<std::uintptr_t>& bottomFirst) override;
    Painter& BeginPaint(std::uintptr_t id, Rect clip) override;
    void EndPaint(std::uintptr_t id) override;
    void SetCaret(std::optional<Point> at) override { m_caret = at; }
    void SetFocusPoint(std::optional<Point> at) override { m_focusPoint = at; }
    const std::optional<Point>& FocusPoint() const { return m_focusPoint; }
    void SetClipboard(const std::string& text) override { m_clipboard = text; }
    bool Clipboard(std::string& text) override {
        text = m_clipboard;
        return true;
    }
    const std::string& ClipboardText() const { return m_clipboard; }

protected:
    GridDriver(int cols, int rows);

    // Brings the screen up to date with the surfaces; afterwards
    // RowComposed tells which rows it wrote.
    void Compose();
    bool RowComposed(int y) const { return m_composed[static_cast<std::size_t>(y)]; }
    void ResizeScreen(int cols, int rows);
    const CellGrid& Screen() const { return m_screen; }
    const std::optional<Point>& Caret() const { return m_caret; }
    // The largest visible window, frame included, that is not an icon.
    Size LargestWindow() const;
    // What the terminal's character set holds; the rest is put escaped.
    void SetCanShow(text::CanShow canShow);

private:
    struct Surface {
        TopLevelInfo info;
        Rect extent;  // on the screen: the window, or an icon with its caption
        CellGrid cells{1, 1};
        bool resized = true;  // cells not yet made the extent's size
    };
    // A surface's cells, blank at the extent's size after it changed: made
    // when first painted or shown, so a window that closes before either
    // (the querying dialog over a hosts-file answer) costs none.
    static CellGrid& Cells(Surface& s);
    void Damage(Rect screenArea);
    bool Shown(std::uintptr_t id) const;
    // Whether two orders hold the same shown surfaces in the same order.
    bool ShownAlike(const std::vector<std::uintptr_t>& a, const std::vector<std::uintptr_t>& b) const;

    GridLook m_look;
    GridPainter m_painter{m_look};
    CellGrid m_screen;
    CellGrid m_nowhere{1, 1};  // takes the paint of a window the driver does not know
    std::map<std::uintptr_t, Surface> m_surfaces;
    std::vector<std::uintptr_t> m_order;  // bottom first
    std::vector<bool> m_dirty, m_composed;  // per screen row
    std::uintptr_t m_painting = 0;
    Rect m_paintArea;  // screen coordinates
    std::optional<Point> m_caret;
    std::optional<Point> m_focusPoint;
    std::string m_clipboard;
};

}  // namespace ui::display
