// Text as the pixel drivers show it: escaped as the shared text code
// decides, each character in the first font of the set that has it, and
// whole lines in reading order as the paragraph code lays them out.
// Measuring and drawing go through the same runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/display/pixel/font_set.h"
#include "app/ui/display/pixel/shaping.h"

namespace ui::display {

// Characters drawn with one font, one after another, or as the glyphs
// shaping made of them.
struct TextRun {
    PixelFont* font = nullptr;
    std::u32string chars;
    int width = 0;
    std::vector<PlacedGlyph> glyphs;  // when shaped: drawn instead of chars
};

class TextRuns {
public:
    explicit TextRuns(FontSet& fonts) : m_fonts(fonts) {}

    // Runs of the text in the order it was written, each piece as the
    // shared text code shows it: what an edit field draws a cluster at a
    // time, and what the caret and hit tests measure.
    std::vector<TextRun> Written(std::string_view text);
    // Runs of a line in the order it is read: right-to-left runs reversed,
    // their letters joined and their marks placed by HarfBuzz.
    std::vector<TextRun> Read(std::string_view text);

    int Width(std::string_view text) { return Width(Written(text)); }
    static int Width(const std::vector<TextRun>& runs);

private:
    std::vector<TextRun> Runs(const std::u32string& chars);
    // Runs of one level and one font, shaped and put in reading order;
    // false without HarfBuzz.
    bool Shaped(const std::u32string& chars, const std::vector<unsigned char>& levels, std::vector<TextRun>& runs);

    FontSet& m_fonts;
};

}  // namespace ui::display
