// A screen of character cells: what the terminal shows and what headless
// tests read as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/text/text.h"

namespace ui::display {

enum CellAttr : std::uint8_t {
    kBold = 1,
    kReverse = 2,
    kUnderline = 4,
    kDim = 8,
};

// What a cell belongs to, so a terminal with colours can colour it.
enum class CellRole : std::uint8_t { Desktop, Face, Frame, ActiveFrame, Field, Button, Selection, Icon };

// One column of the screen, fixed in size so a grid is one flat array that
// copies and compares without allocating. It holds the UTF-8 bytes of one
// shown character, with room for combining marks after its base; the right
// half of a wide character holds no bytes and has width 0.
struct Cell {
    static constexpr std::size_t kCapacity = 12;

    char bytes[kCapacity] = {' '};
    std::uint8_t length = 1;
    std::uint8_t width = 1;
    std::uint8_t attr = 0;
    CellRole role = CellRole::Desktop;

    std::string_view Text() const { return {bytes, length}; }
    bool IsRightHalf() const { return width == 0; }
    bool operator==(const Cell&) const = default;

    static Cell Blank(std::uint8_t attr, CellRole role) {
        Cell c;
        c.attr = attr;
        c.role = role;
        return c;
    }
    // Marks that do not fit are dropped: the base character always shows.
    static Cell Of(std::string_view shown, int width, std::uint8_t attr, CellRole role);
    static Cell RightHalf(std::uint8_t attr, CellRole role) {
        Cell c = Blank(attr, role);
        c.bytes[0] = '\0';
        c.length = 0;
        c.width = 0;
        return c;
    }
};

class CellGrid {
public:
    CellGrid(int cols, int rows);
    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    void Resize(int cols, int rows);

    const Cell& At(int x, int y) const { return m_cells[Index(x, y)]; }
    // Puts one shown character; ignored outside the grid or the clip.
    void Put(int x, int y, std::string_view ch, std::uint8_t attr, CellRole role);
    // Puts raw text, escaped where not printable, from x; returns the column after it.
    int PutText(int x, int y, std::string_view text, std::uint8_t attr, CellRole role, int limitX);
    // Columns PutText gives the text.
    int TextWidth(std::string_view text) const;
    // What the terminal's character set holds; what it lacks is put escaped.
    void SetCanShow(text::CanShow canShow) { m_canShow = canShow; }
    // Fills a rectangle, clipped, with one narrow shown character.
    void Fill(int left, int top, int right, int bottom, std::string_view ch, std::uint8_t attr, CellRole role);
    // Copies count cells of another grid's row, from (fromX, fromY), to
    // (x, y), keeping wide characters whole: a half cut by either end of the
    // span, or left without its other half, shows as a blank. Ignores the clip.
    void Paste(int x, int y, const CellGrid& from, int fromX, int fromY, int count);

    // Row y of a grid of the same width, as it is.
    void CopyRow(const CellGrid& from, int y);

    void SetClip(int left, int top, int right, int bottom);
    void ResetClip();

    // Rows joined by newlines, trailing blanks trimmed.
    std::string Text() const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * m_cols + x); }
    // Blanks the other half of a wide character that a write at x cuts.
    void Unsplit(int x, int y);
    // A narrow cell over a narrow cell, the common case, is a plain copy.
    void Write(int x, int y, const Cell& cell) {
        Cell& at = m_cells[Index(x, y)];
        if (cell.width == 1 && at.width == 1) at = cell;
        else WriteSplitting(x, y, cell);
    }
    void WriteSplitting(int x, int y, const Cell& cell);

    // The last character Put made a cell of, and that cell.
    struct LastPut {
        char bytes[16];
        std::size_t length = 0;  // 0 when none, or too long to keep
        Cell cell;
    } m_lastPut;

    int m_cols, m_rows;
    int m_clipL = 0, m_clipT = 0, m_clipR = 0, m_clipB = 0;
    std::vector<Cell> m_cells;
    text::CanShow m_canShow = nullptr;
};

}  // namespace ui::display
