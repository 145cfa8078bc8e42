#include "app/ui/display/x11/x11_text.h"

#include "app/ui/display/text.h"

#include <algorithm>
#include "app/ui/display/width/code_point_width.h"
#include "app/ui/display/x11/x11_bidi.h"

namespace ui::display {

namespace {

// The shown form of the text, as code points.
std::u32string Shown(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    ShownText shown(text);
    for (ShownPiece piece; shown.Next(piece);)
        for (std::size_t pos = 0; pos < piece.text.size(); pos += CharLength(piece.text, pos))
            out += static_cast<char32_t>(DecodeChar(piece.text, pos, CharLength(piece.text, pos)));
    return out;
}

bool IsMark(char32_t cp) { return cp >= 0x300 && CodePointWidth(cp) == 0; }

}  // namespace

std::vector<TextRun> X11Text::Runs(const std::u32string& chars) {
    std::vector<TextRun> runs;
    XftFont* previous = nullptr;
    for (const char32_t c : chars) {
        const X11Fonts::Glyph g = m_fonts.For(c, IsMark(c) ? previous : nullptr);
        if (runs.empty() || runs.back().font != g.font) runs.push_back({g.font, {}, 0, {}});
        runs.back().chars += c;
        runs.back().width += g.advance;
        previous = g.font;
    }
    return runs;
}

std::vector<TextRun> X11Text::Written(std::string_view text) { return Runs(Shown(text)); }

std::vector<TextRun> X11Text::Read(std::string_view text) {
    std::u32string chars = Shown(text);
    if (!HasRightToLeft(chars)) return Runs(chars);
    std::vector<TextRun> runs;
    if (const auto levels = EmbeddingLevels(chars); !levels.empty() && Shaped(chars, levels, runs)) return runs;
    ToReadingOrder(chars);
    return Runs(chars);
}

bool X11Text::Shaped(const std::u32string& chars, const std::vector<unsigned char>& levels,
                     std::vector<TextRun>& runs) {
    std::vector<unsigned char> runLevels;
    XftFont* previous = nullptr;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        XftFont* font = m_fonts.For(chars[i], IsMark(chars[i]) ? previous : nullptr).font;
        if (runs.empty() || runs.back().font != font || runLevels.back() != levels[i]) {
            runs.push_back({font, {}, 0, {}});
            runLevels.push_back(levels[i]);
        }
        runs.back().chars += chars[i];
        previous = font;
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].width = ShapeRun(runs[i].font, runs[i].chars, runLevels[i] % 2 == 1, runs[i].glyphs);
        if (runs[i].width < 0) return false;
    }
    // From the highest level down to the lowest odd one, every stretch of
    // runs at that level or above is reversed.
    const unsigned char highest = *std::max_element(runLevels.begin(), runLevels.end());
    for (int level = highest; level >= 1; --level)
        for (std::size_t i = 0; i < runs.size();) {
            if (runLevels[i] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && runLevels[end] >= level) ++end;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(end));
            std::reverse(runLevels.begin() + static_cast<long>(i), runLevels.begin() + static_cast<long>(end));
            i = end;
        }
    return true;
}

int X11Text::Width(const std::vector<TextRun>& runs) {
    int width = 0;
    for (const TextRun& run : runs) width += run.width;
    return width;
}

void X11Text::Draw(XftDraw* draw, const XftColor& colour, int x, int y, const std::vector<TextRun>& runs) {
    std::vector<XftGlyphSpec> specs;
    for (const TextRun& run : runs) {
        if (run.glyphs.empty()) {
            static_assert(sizeof(FcChar32) == sizeof(char32_t));
            XftDrawString32(draw, &colour, run.font, x, y, reinterpret_cast<const FcChar32*>(run.chars.data()),
                            static_cast<int>(run.chars.size()));
        } else {
            specs.clear();
            for (const PlacedGlyph& g : run.glyphs)
                specs.push_back({g.index, static_cast<short>(x + g.x), static_cast<short>(y + g.y)});
            XftDrawGlyphSpec(draw, &colour, run.font, specs.data(), static_cast<int>(specs.size()));
        }
        x += run.width;
    }
}

}  // namespace ui::display
