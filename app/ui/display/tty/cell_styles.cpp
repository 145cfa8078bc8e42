#include "app/ui/display/tty/cell_styles.h"

#include <curses.h>
#include <term.h>

#include <utility>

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

// ncv's bits: the attributes the entry forbids with colours.
constexpr int kNoUnderline = 2, kNoDim = 16, kNoBold = 32;

bool Light(short colour) { return colour == COLOR_WHITE || colour == COLOR_CYAN; }

}  // namespace

CellStyles::CellStyles(bool colour) : m_colour(colour) {
    if (!colour) return;
    const int ncv = tigetnum("ncv");
    const bool forbids = ncv > 0;
    m_underlineShows = !(forbids && (ncv & kNoUnderline) != 0);
    m_dimShows = tigetstr("dim") != nullptr && tigetstr("dim") != reinterpret_cast<char*>(-1) &&
                 !(forbids && (ncv & kNoDim) != 0);
    const bool boldShows = tigetstr("bold") != nullptr && tigetstr("bold") != reinterpret_cast<char*>(-1) &&
                           !(forbids && (ncv & kNoBold) != 0);
    // Bright black where the terminal has sixteen colours; else black with
    // bold, which the console and xterm show as bright.
    m_sixteen = tigetnum("colors") >= 16;
    m_grey = m_sixteen ? 8 : COLOR_BLACK;
    m_greyBold = !m_sixteen && boldShows;
}

TermLook CellStyles::For(const Cell& c) const {
    TermLook look;
    look.bold = (c.attr & kBold) != 0;
    look.reverse = (c.attr & kReverse) != 0;
    const bool grey = (c.attr & kDim) != 0, underline = (c.attr & kUnderline) != 0;
    if (!m_colour) {
        // Dim where the terminal has it; a grey item's mnemonic is left
        // unmarked, so grey differs from enabled even where dim shows as
        // normal text.
        look.dim = grey;
        look.underline = underline && !grey;
        return look;
    }
    const Colours role = kRoles[static_cast<int>(c.role) & 7];
    look.fg = role.fg;
    look.bg = role.bg;
    if (!grey && (!underline || m_underlineShows)) {
        look.underline = underline;
        return look;
    }
    // Grey, or an underline given as a colour: the colours are chosen here,
    // so reversing is done here too.
    if (look.reverse) {
        std::swap(look.fg, look.bg);
        look.reverse = false;
    }
    if (grey) {
        look.fg = m_grey;
        if (m_greyBold) look.bold = true;
        else if (!m_sixteen && m_dimShows) look.dim = true;
        look.underline = underline && m_underlineShows;
    } else {
        look.fg = Light(look.bg) ? COLOR_RED : COLOR_YELLOW;
    }
    return look;
}

}  // namespace ui::display
