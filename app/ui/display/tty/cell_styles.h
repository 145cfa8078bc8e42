// How a cell's look becomes the terminal's attributes and colours. Grey
// text comes in a grey colour where colours serve, since many terminals
// draw dim like normal text; an attribute that the terminal's entry
// forbids with colours (ncv: the Linux console's underline and dim) is
// given as a colour instead, so its cue never vanishes.
#pragma once

#include <map>
#include <utility>

#include "app/ui/display/grid/cell_grid.h"

namespace ui::display {

class CellStyles {
public:
    // colour: colours are on (after start_color). Reads the entry that
    // ncurses has loaded.
    explicit CellStyles(bool colour);

    // The cell's ncurses attributes with its colour pair.
    unsigned long For(const Cell& cell);

private:
    short Pair(short fg, short bg);

    bool m_colour;
    unsigned long m_withColour = 0;  // the attributes the terminal shows with colours
    short m_grey = 0;                // the grey: bright black, or black made bright by bold
    bool m_greyBold = false;
    std::map<std::pair<short, short>, short> m_pairs;
};

}  // namespace ui::display
