#include "app/ui/display/grid/cell_grid.h"

#include <algorithm>
#include <cstring>

#include "app/ui/display/text.h"

namespace ui::display {

Cell Cell::Blank(std::uint8_t attr, CellRole role) {
    Cell c;
    c.attr = attr;
    c.role = role;
    return c;
}

Cell Cell::Of(std::string_view shown, int width, std::uint8_t attr, CellRole role) {
    Cell c = Blank(attr, role);
    if (shown.empty()) return c;
    // Cut at a character boundary so a mark is dropped whole, never split.
    std::size_t n = 0;
    while (n < shown.size()) {
        const std::size_t next = n + CharLength(shown, n);
        if (next > kCapacity) break;
        n = next;
    }
    if (n == 0) return c;
    std::memcpy(c.bytes, shown.data(), n);
    c.length = static_cast<std::uint8_t>(n);
    c.width = static_cast<std::uint8_t>(width);
    return c;
}

CellGrid::CellGrid(int cols, int rows) : m_cols(0), m_rows(0) { Resize(cols, rows); }

void CellGrid::Resize(int cols, int rows) {
    m_cols = cols > 0 ? cols : 1;
    m_rows = rows > 0 ? rows : 1;
    m_cells.assign(static_cast<std::size_t>(m_cols * m_rows), Cell{});
    ResetClip();
}

void CellGrid::Clear(CellRole role) { std::fill(m_cells.begin(), m_cells.end(), Cell::Blank(0, role)); }

void CellGrid::SetClip(int left, int top, int right, int bottom) {
    m_clipL = std::max(left, 0);
    m_clipT = std::max(top, 0);
    m_clipR = std::min(right, m_cols);
    m_clipB = std::min(bottom, m_rows);
}

void CellGrid::ResetClip() { SetClip(0, 0, m_cols, m_rows); }

void CellGrid::Unsplit(int x, int y) {
    Cell& c = m_cells[Index(x, y)];
    if (c.IsRightHalf() && x > 0) {
        Cell& left = m_cells[Index(x - 1, y)];
        left = Cell::Blank(left.attr, left.role);
    } else if (c.width == 2 && x + 1 < m_cols) {
        Cell& right = m_cells[Index(x + 1, y)];
        right = Cell::Blank(right.attr, right.role);
    }
}

void CellGrid::Set(int x, int y, const Cell& cell) {
    if (x < 0 || x >= m_cols || y < 0 || y >= m_rows) return;
    if (cell.IsRightHalf()) {
        // A right half without its left one stays blank.
        const bool joined = x > 0 && m_cells[Index(x - 1, y)].width == 2;
        if (!joined) {
            Unsplit(x, y);
            m_cells[Index(x, y)] = Cell::Blank(cell.attr, cell.role);
            return;
        }
        m_cells[Index(x, y)] = cell;
        return;
    }
    Unsplit(x, y);
    if (cell.width == 2) {
        if (x + 1 >= m_cols) {
            m_cells[Index(x, y)] = Cell::Blank(cell.attr, cell.role);
            return;
        }
        // The right half is written over whatever was there, whole.
        Unsplit(x + 1, y);
        Cell right = Cell::Blank(cell.attr, cell.role);
        right.length = 0;
        right.width = 0;
        right.bytes[0] = '\0';
        m_cells[Index(x + 1, y)] = right;
    }
    m_cells[Index(x, y)] = cell;
}

void CellGrid::CopyRow(const CellGrid& from, int y) {
    if (from.m_cols != m_cols || y < 0 || y >= m_rows || y >= from.m_rows) return;
    std::copy_n(from.m_cells.begin() + static_cast<std::ptrdiff_t>(Index(0, y)), m_cols,
                m_cells.begin() + static_cast<std::ptrdiff_t>(Index(0, y)));
}

void CellGrid::Put(int x, int y, std::string_view ch, std::uint8_t attr, CellRole role) {
    if (x < m_clipL || x >= m_clipR || y < m_clipT || y >= m_clipB) return;
    const int width = ch.empty() ? 1 : CellWidth(ch);
    // A wide character cut by the clip shows as a blank.
    if (ch.empty() || (width == 2 && x + 1 >= m_clipR)) {
        Set(x, y, Cell::Blank(attr, role));
        return;
    }
    Set(x, y, Cell::Of(ch, width, attr, role));
}

int CellGrid::PutText(int x, int y, std::string_view text, std::uint8_t attr, CellRole role, int limitX) {
    ShownText shown(text, m_canShow);
    for (ShownPiece piece; x < limitX && shown.Next(piece);) {
        if (piece.escaped) {
            for (char c : piece.text) {
                if (x >= limitX) break;
                Put(x++, y, std::string_view(&c, 1), attr, role);
            }
        } else {
            if (x + piece.width > limitX) break;
            Put(x, y, piece.text, attr, role);
            x += piece.width;
        }
    }
    return x;
}

int CellGrid::TextWidth(std::string_view text) const { return VisibleWidth(text, m_canShow); }

std::string CellGrid::Text() const {
    std::string out;
    for (int y = 0; y < m_rows; ++y) {
        std::string line;
        for (int x = 0; x < m_cols; ++x) line += At(x, y).Text();
        const auto end = line.find_last_not_of(' ');
        line.erase(end == std::string::npos ? 0 : end + 1);
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace ui::display
