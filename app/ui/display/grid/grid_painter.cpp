#include "app/ui/display/grid/grid_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/display/icon_image.h"
#include "app/ui/text/text.h"

namespace ui::display {

namespace {

int MiddleRow(Rect r) { return GridLook::MiddleRow(r); }

}  // namespace

void GridPainter::Begin(CellGrid& grid, Point origin, Rect clip) {
    m_grid = &grid;
    m_origin = origin;
    m_grid->SetClip(clip.left, clip.top, clip.right, clip.bottom);
}

void GridPainter::Put(int x, int y, std::string_view ch, std::uint8_t attr, CellRole role) {
    m_grid->Put(x + m_origin.x, y + m_origin.y, ch, attr, role);
}

int GridPainter::PutText(int x, int y, std::string_view text, std::uint8_t attr, CellRole role, int limitX) {
    return m_grid->PutText(x + m_origin.x, y + m_origin.y, text, attr, role, limitX + m_origin.x) - m_origin.x;
}

void GridPainter::PutMnemonicText(int x, int y, std::string_view text, std::uint8_t attr, CellRole role,
                                  int limitX) {
    const text::MnemonicText m = text::StripMnemonic(text);
    if (m.marked == std::string::npos) {
        PutText(x, y, m.text, attr, role, limitX);
        return;
    }
    const std::string_view t = m.text;
    x = PutText(x, y, t.substr(0, m.marked), attr, role, limitX);
    const std::size_t n = text::ClusterLength(t, m.marked);
    x = PutText(x, y, t.substr(m.marked, n), static_cast<std::uint8_t>(attr | kUnderline), role, limitX);
    PutText(x, y, t.substr(m.marked + n), attr, role, limitX);
}

void GridPainter::HLine(int x0, int x1, int y, std::string_view ch, CellRole role) {
    m_grid->Fill(x0 + m_origin.x, y + m_origin.y, x1 + m_origin.x, y + 1 + m_origin.y, ch, 0, role);
}

void GridPainter::Blanks(int x0, int x1, int y, std::uint8_t attr, CellRole role) {
    m_grid->Fill(x0 + m_origin.x, y + m_origin.y, x1 + m_origin.x, y + 1 + m_origin.y, " ", attr, role);
}

void GridPainter::Box(Rect r, CellRole role, bool heavy) {
    const int right = r.right - 1, bottom = r.bottom - 1;
    const char* h = heavy ? "═" : "─";
    const char* v = heavy ? "║" : "│";
    Put(r.left, r.top, heavy ? "╔" : "┌", 0, role);
    Put(right, r.top, heavy ? "╗" : "┐", 0, role);
    Put(r.left, bottom, heavy ? "╚" : "└", 0, role);
    Put(right, bottom, heavy ? "╝" : "┘", 0, role);
    HLine(r.left + 1, right, r.top, h, role);
    HLine(r.left + 1, right, bottom, h, role);
    // Each row's cells are written left to right as before: rows do not touch.
    VLine(r.left, r.top + 1, bottom, v, role);
    VLine(right, r.top + 1, bottom, v, role);
}

void GridPainter::VLine(int x, int y0, int y1, std::string_view ch, CellRole role) {
    m_grid->Fill(x + m_origin.x, y0 + m_origin.y, x + 1 + m_origin.x, y1 + m_origin.y, ch, 0, role);
}

void GridPainter::Face(Rect r) {
    m_grid->Fill(r.left + m_origin.x, r.top + m_origin.y, r.right + m_origin.x, r.bottom + m_origin.y, " ", 0,
                 CellRole::Face);
}

void GridPainter::WindowFrame(Rect w, const FrameLook& look) {
    if (look.iconic) {
        // An icon carries its caption on the row below it.
        const Rect c = m_look.IconCaption(w, look.caption);
        PutText(c.left, c.top, look.caption, look.active ? kReverse : 0, CellRole::Desktop, c.right);
        return;
    }
    const CellRole role = look.active ? CellRole::ActiveFrame : CellRole::Frame;
    const int right = w.right - 1;
    Box(w, role, look.active);
    // System-menu box at the left, minimise box at the right, caption centred.
    const Rect menuBox = GridLook::SystemMenuBox(w);
    PutText(menuBox.left, w.top, "[-]", 0, role, menuBox.right);
    int captionRight = right - 1;
    if (look.minimizeBox) {
        const Rect minBox = GridLook::MinimizeBox(w);
        PutText(minBox.left, w.top, "[_]", 0, role, minBox.right);
        captionRight = minBox.left - 1;
    }
    const std::string caption = " " + std::string(look.caption) + " ";
    const int width = m_look.TextWidth(caption);
    const int room = captionRight - (w.left + 5);
    const int x = w.left + 5 + std::max(0, (room - width) / 2);
    PutText(x, w.top, caption, look.active ? kBold : 0, role, captionRight);
}

void GridPainter::PushButton(Rect r, std::string_view text, const ButtonLook& look) {
    const int y = MiddleRow(r);
    std::uint8_t attr = 0;
    if (look.focused) attr |= kReverse;
    if (look.pressed) attr |= kBold;
    if (!look.enabled) attr |= kDim;
    Blanks(r.left, r.right, y, attr, CellRole::Button);
    // The default button has the heavier frame.
    const char* open = look.isDefault ? "[[" : "[";
    const char* close = look.isDefault ? "]]" : "]";
    const int bw = look.isDefault ? 2 : 1;
    PutText(r.left, y, open, attr, CellRole::Button, r.right);
    PutText(r.right - bw, y, close, attr, CellRole::Button, r.right);
    const Rect label = m_look.PushButtonLabel(r, text, look.isDefault);
    PutMnemonicText(label.left, y, text, attr, CellRole::Button, r.right - bw);
}

void GridPainter::Text(Rect r, std::string_view text, const TextLook& look) {
    const std::uint8_t attr = look.enabled ? 0 : kDim;
    std::vector<std::string> lines;
    // One paragraph that fits is its own one line: widths only grow with
    // the text, so no shorter part of it could overflow.
    const bool oneLine =
        !look.wrap || (text.find('\n') == std::string_view::npos && m_look.TextWidth(text) <= r.Width());
    if (oneLine) {
        lines.emplace_back(text);
    } else {
        // Wrapping measures ever longer prefixes of one line, each ending at a
        // cluster; cells add up by cluster, so only what the last prefix
        // lacked is measured: a line costs its length, not its square.
        std::string_view last;
        int lastWidth = 0;
        lines = text::WrapText(text, r.Width(), [&](std::string_view t) {
            if (t.data() == last.data() && t.size() >= last.size())
                lastWidth += m_look.TextWidth(t.substr(last.size()));
            else
                lastWidth = m_look.TextWidth(t);
            last = t;
            return lastWidth;
        });
    }
    int y = r.top;
    for (const auto& line : lines) {
        if (y >= r.bottom) break;
        const int width = m_look.TextWidth(look.mnemonics ? text::StripMnemonic(line).text : line);
        int x = r.left;
        if (look.align == Align::Right) x = std::max(r.left, r.right - width);
        if (look.align == Align::Center) x = r.left + std::max(0, (r.Width() - width) / 2);
        if (look.mnemonics) PutMnemonicText(x, y, line, attr, CellRole::Face, r.right);
        else PutText(x, y, line, attr, CellRole::Face, r.right);
        ++y;
    }
}

void GridPainter::GroupFrame(Rect r, std::string_view text) {
    const int right = r.right - 1;
    Box(r, CellRole::Face, false);
    if (!text.empty()) {
        const int x = PutText(r.left + 1, r.top, " ", 0, CellRole::Face, right);
        const int after = PutText(x, r.top, text::StripMnemonic(text).text, 0, CellRole::Face, right);
        PutText(after, r.top, " ", 0, CellRole::Face, right);
    }
}

void GridPainter::EditField(Rect r, const EditLook& e) {
    const Rect text = m_look.FieldText(r);
    const int y = text.top;
    const std::uint8_t base = e.enabled ? 0 : kDim;
    Put(r.left, y, "[", base, CellRole::Face);
    Put(r.right - 1, y, "]", base, CellRole::Face);
    const int limit = text.right;
    Blanks(text.left, limit, y, base, CellRole::Field);
    int x = text.left;
    const std::string_view t = e.text;
    auto selectedAt = [&](std::size_t pos) { return e.focused && pos >= e.selStart && pos < e.selEnd; };
    // Printable, and a cluster alone: no mark follows (none is ASCII).
    auto plainByte = [&](std::size_t pos) { return text::IsPrintableAscii(t[pos]) && text::ClusterLength(t, pos) == 1; };
    for (std::size_t pos = e.firstShown; pos < t.size() && x < limit;) {
        const bool selected = selectedAt(pos);
        // Printable ASCII alike selected goes as one run: each byte is a
        // column, so the run stops only at the limit, as byte by byte.
        const auto room = static_cast<std::size_t>(limit - x);
        std::size_t n = 0;
        while (n < room && pos + n < t.size() && plainByte(pos + n) && selectedAt(pos + n) == selected) ++n;
        if (n == 0) n = text::ClusterLength(t, pos);
        const std::uint8_t attr = static_cast<std::uint8_t>(base | (selected ? kReverse : 0));
        const int next = PutText(x, y, t.substr(pos, n), attr, selected ? CellRole::Selection : CellRole::Field, limit);
        if (next == x) break;
        x = next;
        pos += n;
    }
}

void GridPainter::ListBox(Rect r, const ListLook& l) {
    const ListParts parts = m_look.ListBox(r, l.moreAbove || l.moreBelow);
    const int left = parts.rows.left, right = parts.rows.right;
    for (int y = r.top; y < r.bottom; ++y) {
        Put(r.left, y, "│", 0, CellRole::Face);
        Blanks(left, right, y, 0, CellRole::Field);
        const char* mark = "│";
        if (y == parts.up.top && l.moreAbove) mark = "▲";
        else if (y == parts.down.top && l.moreBelow) mark = "▼";
        Put(parts.bar.left, y, mark, 0, CellRole::Face);
        const int index = y - parts.rows.top;
        if (index < static_cast<int>(l.items.size())) {
            const bool selected = index == l.selected;
            std::uint8_t attr = 0;
            if (selected) attr = l.focused ? kReverse : kUnderline;
            if (selected)
                Blanks(left, right, y, attr, CellRole::Selection);
            PutText(left, y, l.items[static_cast<std::size_t>(index)], attr,
                    selected ? CellRole::Selection : CellRole::Field, right);
        }
    }
    const int markY = parts.rows.top + l.focusMark;
    if (l.focused && l.focusMark >= 0 && markY < r.bottom) {
        Blanks(left, right, markY, kUnderline | kBold, CellRole::Field);
        if (l.focusMark < static_cast<int>(l.items.size()))
            PutText(left, markY, l.items[static_cast<std::size_t>(l.focusMark)], kUnderline | kBold, CellRole::Field,
                    right);
    }
}

void GridPainter::Icon(Point at, const IconResource* icon) {
    if (icon == nullptr || icon->cells == nullptr) return;
    for (int row = 0; row < icon->cellHeight; ++row)
        PutText(at.x, at.y + row, icon->cells[row], 0, CellRole::Icon, at.x + icon->cellWidth);
}

void GridPainter::MarkIcon(Rect r, IconMark mark) {
    // As wide as the look's mark.
    const char* text = mark == IconMark::Information ? "(i)" : mark == IconMark::Exclamation ? "/!\\" : "";
    PutText(r.left, r.top, text, kBold, CellRole::Face, r.right);
}

void GridPainter::Menu(Rect r, const MenuLook& m) {
    const int right = r.right - 1, bottom = r.bottom - 1;
    Box(r, CellRole::Frame, false);
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
        const int y = m_look.MenuItem(r, i).top;
        if (y >= bottom) break;
        if (m.items[static_cast<std::size_t>(i)].empty()) {
            Put(r.left, y, "├", 0, CellRole::Frame);
            Put(right, y, "┤", 0, CellRole::Frame);
            HLine(r.left + 1, right, y, "─", CellRole::Frame);
            continue;
        }
        std::uint8_t attr = i == m.highlighted ? kReverse : 0;
        if (m.grayed[static_cast<std::size_t>(i)]) attr |= kDim;
        Blanks(r.left + 1, right, y, attr, CellRole::Face);
        PutMnemonicText(r.left + 2, y, m.items[static_cast<std::size_t>(i)], attr, CellRole::Face, right);
    }
}

}  // namespace ui::display
