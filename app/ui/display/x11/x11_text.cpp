#include "app/ui/display/x11/x11_text.h"

#include "app/ui/display/pixel/bidi.h"
#include "app/ui/display/pixel/paragraph.h"

namespace ui::display {

namespace {

// Shaped through the font's face, which stays locked (its size set) meanwhile.
int ShapeInFont(XftFont* font, const std::u32string& text, bool rightToLeft, std::vector<PlacedGlyph>& glyphs) {
    FT_Face face = XftLockFace(font);
    if (face == nullptr) return -1;
    const int width = ShapeRun(face, text, rightToLeft, glyphs);
    XftUnlockFace(font);
    return width;
}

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

std::vector<TextRun> X11Text::Written(std::string_view text) { return Runs(ShownChars(text)); }

std::vector<TextRun> X11Text::Read(std::string_view text) {
    std::u32string chars = ShownChars(text);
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
        runs[i].width = ShapeInFont(runs[i].font, runs[i].chars, runLevels[i] % 2 == 1, runs[i].glyphs);
        if (runs[i].width < 0) return false;
    }
    std::vector<TextRun> read;
    read.reserve(runs.size());
    for (const std::size_t i : RunsInReadingOrder(runLevels)) read.push_back(std::move(runs[i]));
    runs = std::move(read);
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
