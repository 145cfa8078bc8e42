// How a cell's look becomes the terminal's attributes and colours. Grey
// text comes in a grey colour where colours serve, since many terminals
// draw dim like normal text; an attribute that the terminal's entry
// forbids with colours (ncv: the Linux console's underline and dim) is
// given as a colour instead, so its cue never vanishes.
#pragma once

#include "app/ui/display/grid/cell_grid.h"

namespace ui::display {

// A look as the terminal is told it.
struct TermLook {
    bool bold = false, dim = false, reverse = false, underline = false;
    short fg = -1, bg = -1;  // curses colour numbers; -1: the terminal's own
    bool operator==(const TermLook&) const = default;
    bool SameAttributes(const TermLook& o) const {
        return bold == o.bold && dim == o.dim && reverse == o.reverse && underline == o.underline;
    }
};

class CellStyles {
public:
    // colour: cells are coloured by their role. Reads the terminal's entry,
    // which must be set up (setupterm).
    explicit CellStyles(bool colour);

    TermLook For(const Cell& cell) const;

private:
    bool m_colour;
    bool m_underlineShows = true;  // underline is allowed with colours
    bool m_dimShows = true;        // and dim
    short m_grey = 0;              // the grey: bright black, or black made bright by bold
    bool m_greyBold = false;
    bool m_sixteen = false;        // sixteen colours or more
};

}  // namespace ui::display
