#include "app/ui/display/grid/cell_grid.h"

#include <algorithm>
#include <cstring>

#include "app/ui/text/text.h"

namespace ui::display {

Cell Cell::Of(std::string_view shown, int width, std::uint8_t attr, CellRole role) {
    Cell c = Blank(attr, role);
    if (shown.empty()) return c;
    if (shown.size() == 1) {
        c.bytes[0] = shown[0];
        c.width = static_cast<std::uint8_t>(width);
        return c;
    }
    // Cut at a character boundary so a mark is dropped whole, never split.
    std::size_t n = 0;
    while (n < shown.size()) {
        const std::size_t next = n + text::CharLength(shown, n);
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

void CellGrid::WriteSplitting(int x, int y, const Cell& cell) {
    Cell& at = m_cells[Index(x, y)];
    Unsplit(x, y);
    if (cell.width == 2) {
        if (x + 1 >= m_cols) {
            at = Cell::Blank(cell.attr, cell.role);
            return;
        }
        // The right half is written over whatever was there, whole.
        Unsplit(x + 1, y);
        m_cells[Index(x + 1, y)] = Cell::RightHalf(cell.attr, cell.role);
    }
    at = cell;
}

void CellGrid::Fill(int left, int top, int right, int bottom, std::string_view ch, std::uint8_t attr, CellRole role) {
    const Cell cell = Cell::Of(ch, 1, attr, role);
    left = std::max(left, m_clipL), right = std::min(right, m_clipR);
    top = std::max(top, m_clipT), bottom = std::min(bottom, m_clipB);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        Cell* row = &m_cells[Index(0, y)];
        // The cell is narrow, so a wide character within the span goes whole;
        // one cut by either end loses its other half outside, as Write does.
        if (left > 0 && row[left].IsRightHalf()) row[left - 1] = Cell::Blank(row[left - 1].attr, row[left - 1].role);
        if (right < m_cols && row[right - 1].width == 2) row[right] = Cell::Blank(row[right].attr, row[right].role);
        std::fill(row + left, row + right, cell);
    }
}

void CellGrid::Paste(int x, int y, const CellGrid& from, int fromX, int fromY, int count) {
    if (y < 0 || y >= m_rows || fromY < 0 || fromY >= from.m_rows) return;
    // Clamped to both grids.
    if (x < 0) count += x, fromX -= x, x = 0;
    if (fromX < 0) count += fromX, x -= fromX, fromX = 0;
    count = std::min({count, m_cols - x, from.m_cols - fromX});
    if (count <= 0) return;
    const Cell* src = &from.m_cells[from.Index(fromX, fromY)];
    Cell* row = &m_cells[Index(0, y)];
    const int end = x + count;
    // What was here and is cut by the span's ends loses its other half.
    if (x > 0 && row[x - 1].width == 2) row[x - 1] = Cell::Blank(row[x - 1].attr, row[x - 1].role);
    if (end < m_cols && row[end].IsRightHalf()) row[end] = Cell::Blank(row[end].attr, row[end].role);
    std::copy(src, src + count, row + x);
    // So does what was copied.
    if (row[x].IsRightHalf()) row[x] = Cell::Blank(row[x].attr, row[x].role);
    if (row[end - 1].width == 2) row[end - 1] = Cell::Blank(row[end - 1].attr, row[end - 1].role);
}

void CellGrid::CopyRow(const CellGrid& from, int y) {
    if (from.m_cols != m_cols || y < 0 || y >= m_rows || y >= from.m_rows) return;
    std::copy_n(from.m_cells.begin() + static_cast<std::ptrdiff_t>(Index(0, y)), m_cols,
                m_cells.begin() + static_cast<std::ptrdiff_t>(Index(0, y)));
}

void CellGrid::Put(int x, int y, std::string_view ch, std::uint8_t attr, CellRole role) {
    if (x < m_clipL || x >= m_clipR || y < m_clipT || y >= m_clipB) return;
    // Plain ASCII is one column, as the common case.
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) {
        Cell cell = Cell::Blank(attr, role);
        cell.bytes[0] = ch[0];
        Write(x, y, cell);
        return;
    }
    if (ch.empty()) {
        Write(x, y, Cell::Blank(attr, role));
        return;
    }
    // The same character comes many times over (a frame's lines): measured
    // and made a cell once.
    if (ch.size() != m_lastPut.length || std::memcmp(ch.data(), m_lastPut.bytes, ch.size()) != 0) {
        m_lastPut.cell = Cell::Of(ch, text::CellWidth(ch), 0, CellRole::Desktop);
        const bool kept = ch.size() <= sizeof m_lastPut.bytes;
        if (kept) std::memcpy(m_lastPut.bytes, ch.data(), ch.size());
        m_lastPut.length = kept ? ch.size() : 0;
    }
    // A wide character cut by the clip shows as a blank.
    if (m_lastPut.cell.width == 2 && x + 1 >= m_clipR) {
        Write(x, y, Cell::Blank(attr, role));
        return;
    }
    Cell cell = m_lastPut.cell;
    cell.attr = attr;
    cell.role = role;
    Write(x, y, cell);
}

int CellGrid::PutText(int x, int y, std::string_view text, std::uint8_t attr, CellRole role, int limitX) {
    // Printable ASCII, most of what is shown, is a column a byte and never
    // escaped: put as the walk below would put it, without the walk.
    if (std::all_of(text.begin(), text.end(), text::IsPrintableAscii)) {
        const int end = x + static_cast<int>(std::min(text.size(), static_cast<std::size_t>(limitX > x ? limitX - x : 0)));
        if (y >= m_clipT && y < m_clipB)
            for (int at = std::max(x, m_clipL); at < std::min(end, m_clipR); ++at) {
                Cell cell = Cell::Blank(attr, role);
                cell.bytes[0] = text[static_cast<std::size_t>(at - x)];
                Write(at, y, cell);
            }
        return end;
    }
    text::ShownText shown(text, m_canShow);
    for (text::ShownPiece piece; x < limitX && shown.Next(piece);) {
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

int CellGrid::TextWidth(std::string_view text) const { return text::VisibleWidth(text, m_canShow); }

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
