// A screen of character cells: what the terminal shows and what headless
// tests read as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/display/text.h"

namespace ui::display {

enum CellAttr : std::uint8_t {
    kBold = 1,
    kReverse = 2,
    kUnderline = 4,
    kDim = 8,
};

// What a cell belongs to, so a terminal with colours can colour it.
enum class CellRole : std::uint8_t { Desktop, Face, Frame, ActiveFrame, Field, Button, Selection, Icon };

struct Cell {
    std::string ch = " ";  // one shown character; empty for the right half of a wide one
    std::uint8_t attr = 0;
    CellRole role = CellRole::Desktop;
    bool operator==(const Cell&) const = default;
};

class CellGrid {
public:
    CellGrid(int cols, int rows);
    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    void Resize(int cols, int rows);
    void Clear(CellRole role);

    const Cell& At(int x, int y) const { return m_cells[static_cast<std::size_t>(y * m_cols + x)]; }
    // Puts one shown character; ignored outside the grid or the clip.
    void Put(int x, int y, std::string_view ch, std::uint8_t attr, CellRole role);
    // Puts raw text, escaped where not printable, from x; returns the column after it.
    int PutText(int x, int y, std::string_view text, std::uint8_t attr, CellRole role, int limitX);
    // Columns PutText gives the text.
    int TextWidth(std::string_view text) const;
    // What the terminal's character set holds; what it lacks is put escaped.
    void SetCanShow(CanShow canShow) { m_canShow = canShow; }

    void SetClip(int left, int top, int right, int bottom);
    void ResetClip();

    // Rows joined by newlines, trailing blanks trimmed.
    std::string Text() const;

private:
    int m_cols, m_rows;
    int m_clipL = 0, m_clipT = 0, m_clipR = 0, m_clipB = 0;
    std::vector<Cell> m_cells;
    CanShow m_canShow = nullptr;
};

}  // namespace ui::display
