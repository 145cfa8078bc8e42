#include "app/ui/display/tty/cell_styles.h"

#include <curses.h>
#include <term.h>

namespace ui::display {

namespace {

struct Colours {
    short fg, bg;
};

// By role: the colours of the classic text-mode dialog.
constexpr Colours kRoles[] = {
    {COLOR_BLACK, COLOR_CYAN},   // Desktop
    {COLOR_BLACK, COLOR_WHITE},  // Face
    {COLOR_BLACK, COLOR_WHITE},  // Frame
    {COLOR_WHITE, COLOR_BLUE},   // ActiveFrame
    {COLOR_BLACK, COLOR_CYAN},   // Field
    {COLOR_BLACK, COLOR_WHITE},  // Button
    {COLOR_WHITE, COLOR_BLUE},   // Selection
    {COLOR_YELLOW, COLOR_BLUE},  // Icon
};

// The attributes that ncv's bits forbid with colours.
attr_t ForbiddenWithColour() {
    static constexpr struct {
        int bit;
        attr_t attr;
    } kBits[] = {{1, A_STANDOUT}, {2, A_UNDERLINE}, {4, A_REVERSE},  {8, A_BLINK},      {16, A_DIM},
                 {32, A_BOLD},    {64, A_INVIS},    {128, A_PROTECT}, {256, A_ALTCHARSET}};
    const int ncv = tigetnum("ncv");
    attr_t forbidden = 0;
    if (ncv > 0)
        for (const auto& b : kBits)
            if ((ncv & b.bit) != 0) forbidden |= b.attr;
    return forbidden;
}

bool Light(short colour) { return colour == COLOR_WHITE || colour == COLOR_CYAN; }

}  // namespace

CellStyles::CellStyles(bool colour) : m_colour(colour) {
    if (!colour) return;
    m_withColour = termattrs() & ~ForbiddenWithColour();
    // Bright black where the terminal has sixteen colours; else black with
    // bold, which the console and xterm show as bright.
    m_grey = COLORS >= 16 ? 8 : COLOR_BLACK;
    m_greyBold = COLORS < 16 && (m_withColour & A_BOLD) != 0;
    // The roles' pairs first, numbered by role.
    for (const Colours& c : kRoles) Pair(c.fg, c.bg);
}

short CellStyles::Pair(short fg, short bg) {
    if (const auto it = m_pairs.find({fg, bg}); it != m_pairs.end()) return it->second;
    const short n = static_cast<short>(m_pairs.size() + 1);
    if (n >= COLOR_PAIRS || init_pair(n, fg, bg) == ERR) return 0;
    m_pairs.emplace(std::pair{fg, bg}, n);
    return n;
}

unsigned long CellStyles::For(const Cell& c) {
    attr_t a = A_NORMAL;
    if (c.attr & kBold) a |= A_BOLD;
    if (c.attr & kReverse) a |= A_REVERSE;
    const bool grey = (c.attr & kDim) != 0, underline = (c.attr & kUnderline) != 0;
    if (!m_colour) {
        // Dim where the terminal has it; a grey item's mnemonic is left
        // unmarked, so grey differs from enabled even where dim shows as
        // normal text.
        if (grey) a |= A_DIM;
        else if (underline) a |= A_UNDERLINE;
        return a;
    }
    const Colours role = kRoles[static_cast<int>(c.role)];
    const bool underlineShows = (m_withColour & A_UNDERLINE) != 0;
    if (!grey && (!underline || underlineShows)) {
        if (underline) a |= A_UNDERLINE;
        return a | COLOR_PAIR(Pair(role.fg, role.bg));
    }
    // Grey, or an underline given as a colour: the colours are chosen here,
    // so reversing is done here too.
    short fg = role.fg, bg = role.bg;
    if ((c.attr & kReverse) != 0) {
        std::swap(fg, bg);
        a &= ~A_REVERSE;
    }
    if (grey) {
        fg = m_grey;
        if (m_greyBold) a |= A_BOLD;
        else if (COLORS < 16 && (m_withColour & A_DIM) != 0) a |= A_DIM;
        if (underline && underlineShows) a |= A_UNDERLINE;
    } else {
        fg = Light(bg) ? COLOR_RED : COLOR_YELLOW;
    }
    return a | COLOR_PAIR(Pair(fg, bg));
}

}  // namespace ui::display
