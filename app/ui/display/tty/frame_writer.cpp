#include "app/ui/display/tty/frame_writer.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cwchar>

#include "app/ui/display/tty/terminal_modes.h"
#include "app/ui/text/text.h"

namespace ui::display {

namespace {

std::string Capability(const char* name) {
    const char* s = terminal_modes::Capability(name);
    return s == nullptr ? std::string() : terminal_modes::WithoutPadding(s);
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

// Where the locale is not UTF-8, lines and corners come from the terminal's
// own line-drawing set, named by its letters (with what stands in where the
// terminal has no such set); 0 for any other cell.
struct LineLetter {
    char letter = 0;
    char plain = 0;
};

LineLetter LineDrawing(std::string_view ch) {
    static const struct {
        const char* from;
        LineLetter to;
    } kLines[] = {
        {"─", {'q', '-'}}, {"═", {'q', '-'}}, {"│", {'x', '|'}}, {"║", {'x', '|'}}, {"┌", {'l', '+'}},
        {"┐", {'k', '+'}}, {"└", {'m', '+'}}, {"┘", {'j', '+'}}, {"╔", {'l', '+'}}, {"╗", {'k', '+'}},
        {"╚", {'m', '+'}}, {"╝", {'j', '+'}}, {"├", {'t', '+'}}, {"┤", {'u', '+'}}, {"▲", {'-', '^'}},
        {"▼", {'.', 'v'}},
    };
    for (const auto& [from, to] : kLines)
        if (ch == from) return to;
    return {};
}

}  // namespace

FrameWriter::FrameWriter(bool utf8)
    : m_utf8(utf8), m_skipLastCell(Flag("am") && !Flag("xenl")), m_eraseBlanks(Flag("bce")) {
    m_cup = Capability("cup");
    m_clear = Capability("clear");
    m_plain = Capability("sgr0");
    m_plainColours = m_plain;
    m_bold = Capability("bold");
    m_reverse = Capability("rev");
    m_underline = Capability("smul");
    m_dim = Capability("dim");
    m_show = Capability("cnorm");
    m_hide = Capability("civis");
    m_lineOn = Capability("smacs");
    m_lineOff = Capability("rmacs");
    m_lineChars = Capability("acsc");
    m_eraseChars = Capability("ech");
    m_eraseLine = Capability("el");
}

void FrameWriter::UseColours(bool on) {
    m_foreground = Capability("setaf");
    m_background = Capability("setab");
    m_colour = on && !m_foreground.empty() && !m_background.empty();
    m_styles = CellStyles(m_colour);
    // The terminal's own colours back, where a plain look leaves them.
    m_plainColours = m_colour ? Capability("op") + m_plain : m_plain;
    m_lookKnown = false;
}

void FrameWriter::Begin(int cols, int rows, bool clear) {
    m_cols = cols;
    m_rows = rows;
    if (clear && !m_clear.empty()) {
        // The look in force colours what is cleared.
        if (m_lineSet) m_out += m_lineOff;
        m_out += m_plainColours;
        m_lookKnown = false;
        m_lineSet = false;
        m_out += m_clear;
        m_x = m_y = 0;
    }
}

void FrameWriter::MoveTo(int x, int y) {
    if (x == m_x && y == m_y) return;
    m_out += tiparm(m_cup.c_str(), y, x);
    m_x = x;
    m_y = y;
}

void FrameWriter::Colours(const TermLook& look) {
    if (look.fg >= 0) m_out += tiparm(m_foreground.c_str(), look.fg);
    if (look.bg >= 0) m_out += tiparm(m_background.c_str(), look.bg);
}

void FrameWriter::SetLook(const Cell& cell) {
    const TermLook look = m_styles.For(cell);
    if (m_lookKnown && look == m_look) return;
    if (m_lookKnown && look.SameAttributes(m_look) && look.fg >= 0 && look.bg >= 0) {
        // Only the colours change.
        Colours(look);
        m_look = look;
        return;
    }
    if (m_lineSet) m_out += m_lineOff;
    m_lineSet = false;
    m_out += m_plain;
    if (look.bold) m_out += m_bold;
    if (look.dim) m_out += m_dim;
    if (look.reverse) m_out += m_reverse;
    if (look.underline) m_out += m_underline;
    Colours(look);
    m_lookKnown = true;
    m_look = look;
}

// One cell in the locale's character set, which the grid has made sure
// holds it.
void FrameWriter::PutInLocale(std::string_view ch) {
    if (const LineLetter line = LineDrawing(ch); line.letter != 0) {
        const std::size_t at = m_lineOn.empty() ? std::string::npos : m_lineChars.find(line.letter);
        if (at != std::string::npos && at % 2 == 0 && at + 1 < m_lineChars.size()) {
            if (!m_lineSet) m_out += m_lineOn;
            m_lineSet = true;
            m_out += m_lineChars[at + 1];
        } else {
            m_out += line.plain;
        }
        return;
    }
    if (m_lineSet) m_out += m_lineOff;
    m_lineSet = false;
    std::mbstate_t st{};
    char bytes[MB_LEN_MAX];
    for (std::size_t pos = 0; pos < ch.size();) {
        const std::size_t len = text::CharLength(ch, pos);
        const std::size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(text::DecodeChar(ch, pos, len)), &st);
        if (n != static_cast<std::size_t>(-1)) m_out.append(bytes, n);
        pos += len;
    }
}

void FrameWriter::Put(int x, int y, const Cell& cell) {
    if (cell.IsRightHalf()) return;
    if (cell.Text() == " ") {
        if (m_blanks > 0 && y == m_blankY && x == m_blankX + m_blanks && cell == m_blank) {
            ++m_blanks;
            return;
        }
        FlushBlanks();
        m_blank = cell;
        m_blankX = x;
        m_blankY = y;
        m_blanks = 1;
        return;
    }
    FlushBlanks();
    PutNow(x, y, cell);
}

void FrameWriter::FlushBlanks() {
    const int count = m_blanks;
    m_blanks = 0;
    if (count == 0) return;
    const bool toEnd = m_blankX + count == m_cols && !m_eraseLine.empty();
    // A long run costs less erased (the erase, then a move past it) than
    // written out. Erasing fills with the background colour alone, so only
    // blanks of no attribute (no underline, no reverse) are erased.
    if (m_eraseBlanks && m_styles.For(m_blank).SameAttributes(TermLook{}) && count > 12 && (toEnd || !m_eraseChars.empty())) {
        MoveTo(m_blankX, m_blankY);
        SetLook(m_blank);
        if (toEnd) m_out += m_eraseLine;
        else m_out += tiparm(m_eraseChars.c_str(), count);
        return;  // the cursor has not moved
    }
    for (int i = 0; i < count; ++i) PutNow(m_blankX + i, m_blankY, m_blank);
}

void FrameWriter::PutNow(int x, int y, const Cell& cell) {
    if (m_skipLastCell && x == m_cols - 1 && y == m_rows - 1) return;
    MoveTo(x, y);
    SetLook(cell);
    if (m_utf8) m_out += cell.Text();
    else PutInLocale(cell.Text());
    m_x += cell.width;
    // Terminals differ on the width of some characters (wide ones, emoji
    // sequences, skin tones, flags), and on where the cursor stands after
    // the last column: the next cell is placed by its address, so that an
    // error never reaches the cells after it.
    if (cell.width > 1 || text::WidthMayDiffer(cell.Text()) || m_x >= m_cols) m_x = -1;
}

void FrameWriter::PutPlainBold(int x, int y, std::string_view ascii) {
    FlushBlanks();
    std::size_t room = x < m_cols ? static_cast<std::size_t>(m_cols - x) : 0;
    if (m_skipLastCell && y == m_rows - 1 && room > 0) --room;
    ascii = ascii.substr(0, room);
    if (ascii.empty()) return;
    MoveTo(x, y);
    TermLook bold;
    bold.bold = true;
    if (!m_lookKnown || !(m_look == bold)) {
        if (m_lineSet) m_out += m_lineOff;
        m_lineSet = false;
        m_out += m_plainColours;
        m_out += m_bold;
        // Known, so that the frame's end puts the plain look back.
        m_look = bold;
        m_lookKnown = true;
    }
    m_out += ascii;
    m_x += static_cast<int>(ascii.size());
    if (m_x >= m_cols) m_x = -1;
}

void FrameWriter::Cursor(bool visible) {
    const int want = visible ? 1 : 0;
    if (m_cursorShown == want) return;
    m_out += visible ? m_show : m_hide;
    m_cursorShown = want;
}

bool FrameWriter::End(const std::optional<Point>& caret, int fd) {
    FlushBlanks();
    // The terminal's own look between frames, for whatever else writes.
    if (m_lookKnown) {
        if (m_lineSet) m_out += m_lineOff;
        m_out += m_plainColours;
        m_lineSet = false;
        m_lookKnown = false;
    }
    if (caret && caret->x >= 0 && caret->y >= 0 && caret->x < m_cols && caret->y < m_rows) {
        MoveTo(caret->x, caret->y);
        Cursor(true);
    } else {
        Cursor(false);
    }
    bool ok = true;
    for (std::size_t done = 0; done < m_out.size();) {
        const ssize_t n = write(fd, m_out.data() + done, m_out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    m_out.clear();
    return ok;
}

void FrameWriter::Forget() {
    m_blanks = 0;
    m_x = m_y = -1;
    m_cursorShown = -1;
    m_lookKnown = false;
    m_lineSet = false;
}

}  // namespace ui::display
