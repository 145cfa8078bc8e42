// Draws the primitives into a cell grid with box-drawing characters and
// attributes; the terminal and headless drivers share it.
#pragma once

#include "app/ui/display/grid/cell_grid.h"
#include "app/ui/display/grid/grid_look.h"
#include "app/ui/display/painter.h"

namespace ui::display {

class GridPainter final : public Painter {
public:
    explicit GridPainter(const GridLook& look) : m_look(look) {}
    // Paints into grid: the client area's origin in it, and the clip (grid
    // coordinates).
    void Begin(CellGrid& grid, Point origin, Rect clip);

    void Face(Rect r) override;
    void WindowFrame(Rect window, const FrameLook& look) override;
    void PushButton(Rect r, std::string_view text, const ButtonLook& look) override;
    void Text(Rect r, std::string_view text, const TextLook& look) override;
    void GroupFrame(Rect r, std::string_view text) override;
    void EditField(Rect r, const EditLook& look) override;
    void ListBox(Rect r, const ListLook& look) override;
    void Icon(Point at, const IconResource* icon) override;
    void MarkIcon(Rect r, IconMark mark) override;
    void Menu(Rect r, const MenuLook& look) override;

private:
    void Put(int x, int y, std::string_view ch, std::uint8_t attr, CellRole role);
    int PutText(int x, int y, std::string_view text, std::uint8_t attr, CellRole role, int limitX);
    void PutMnemonicText(int x, int y, std::string_view text, std::uint8_t attr, CellRole role, int limitX);
    void HLine(int x0, int x1, int y, std::string_view ch, CellRole role);
    // One narrow character from y0 up to y1 in column x.
    void VLine(int x, int y0, int y1, std::string_view ch, CellRole role);
    // Blank cells from x0 up to x1 on row y.
    void Blanks(int x0, int x1, int y, std::uint8_t attr, CellRole role);
    // A rectangle of box-drawing lines, double where heavy.
    void Box(Rect r, CellRole role, bool heavy);

    const GridLook& m_look;
    CellGrid* m_grid = nullptr;
    Point m_origin;
};

}  // namespace ui::display
