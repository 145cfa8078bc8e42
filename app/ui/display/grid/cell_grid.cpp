#include "app/ui/display/grid/cell_grid.h"

#include "app/ui/display/text.h"

namespace ui::display {

CellGrid::CellGrid(int cols, int rows) : m_cols(0), m_rows(0) { Resize(cols, rows); }

void CellGrid::Resize(int cols, int rows) {
    m_cols = cols > 0 ? cols : 1;
    m_rows = rows > 0 ? rows : 1;
    m_cells.assign(static_cast<std::size_t>(m_cols * m_rows), Cell{});
    ResetClip();
}

void CellGrid::Clear(CellRole role) {
    for (auto& c : m_cells) c = Cell{" ", 0, role};
}

void CellGrid::SetClip(int left, int top, int right, int bottom) {
    m_clipL = left < 0 ? 0 : left;
    m_clipT = top < 0 ? 0 : top;
    m_clipR = right > m_cols ? m_cols : right;
    m_clipB = bottom > m_rows ? m_rows : bottom;
}

void CellGrid::ResetClip() { SetClip(0, 0, m_cols, m_rows); }

void CellGrid::Put(int x, int y, std::string_view ch, std::uint8_t attr, CellRole role) {
    if (x < m_clipL || x >= m_clipR || y < m_clipT || y >= m_clipB) return;
    const int width = ch.empty() ? 1 : CellWidth(ch);
    if (width == 2 && x + 1 >= m_clipR) ch = " ";  // a wide character cut by the edge
    Cell& c = m_cells[static_cast<std::size_t>(y * m_cols + x)];
    // Overwriting half of a wide character blanks its other half.
    if (c.ch.empty() && x > 0) m_cells[static_cast<std::size_t>(y * m_cols + x - 1)].ch = " ";
    if (!c.ch.empty() && CellWidth(c.ch) == 2 && x + 1 < m_cols)
        m_cells[static_cast<std::size_t>(y * m_cols + x + 1)].ch = " ";
    c = Cell{std::string(ch), attr, role};
    if (width == 2 && ch.size() > 1) {
        Cell& right = m_cells[static_cast<std::size_t>(y * m_cols + x + 1)];
        right = Cell{"", attr, role};
    }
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
        for (int x = 0; x < m_cols; ++x) line += At(x, y).ch;
        const auto end = line.find_last_not_of(' ');
        line.erase(end == std::string::npos ? 0 : end + 1);
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace ui::display
