// Joined forms and mark positions of a run of one direction in one font,
// through HarfBuzz; the library is opened on the first run that needs it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace ui::display {

// A glyph and where it is drawn, from the run's start.
struct PlacedGlyph {
    std::uint32_t index = 0;  // in the font the run was shaped with
    int x = 0, y = 0;
};

// Shapes text (in the order it was written) into glyphs in the order they
// are drawn, left to right; returns the run's advance, or -1 without
// HarfBuzz. The face has the run's size set, and stays open meanwhile.
int ShapeRun(FT_Face face, const std::u32string& text, bool rightToLeft, std::vector<PlacedGlyph>& glyphs);

}  // namespace ui::display
