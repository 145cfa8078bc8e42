// Joined forms and mark positions of a run of one direction in one font,
// through HarfBuzz; the library is opened on the first run that needs it.
#pragma once

#include <X11/Xft/Xft.h>

#include <string>
#include <vector>

namespace ui::display {

// A glyph and where it is drawn, from the run's start.
struct PlacedGlyph {
    FT_UInt index = 0;
    int x = 0, y = 0;
};

// Shapes text (in the order it was written) into glyphs in the order they
// are drawn, left to right; returns the run's advance, or -1 without
// HarfBuzz.
int ShapeRun(XftFont* font, const std::u32string& text, bool rightToLeft, std::vector<PlacedGlyph>& glyphs);

}  // namespace ui::display
