#include "app/ui/display/pixel/text_runs.h"

#include "app/ui/display/pixel/bidi.h"
#include "app/ui/display/pixel/paragraph.h"

namespace ui::display {

namespace {

// Shaped through the font's face, which stays locked (its size set) meanwhile.
int ShapeInFont(PixelFont* font, const std::u32string& text, bool rightToLeft, std::vector<PlacedGlyph>& glyphs) {
    FT_Face face = font->LockFace();
    if (face == nullptr) return -1;
    const int width = ShapeRun(face, text, rightToLeft, glyphs);
    font->UnlockFace();
    return width;
}

}  // namespace

std::vector<TextRun> TextRuns::Runs(const std::u32string& chars) {
    std::vector<TextRun> runs;
    PixelFont* previous = nullptr;
    for (const char32_t c : chars) {
        const FontSet::Glyph g = m_fonts.For(c, IsMark(c) ? previous : nullptr);
        if (runs.empty() || runs.back().font != g.font) runs.push_back({g.font, {}, 0, {}});
        runs.back().chars += c;
        runs.back().width += g.advance;
        previous = g.font;
    }
    return runs;
}

std::vector<TextRun> TextRuns::Written(std::string_view text) { return Runs(ShownChars(text)); }

std::vector<TextRun> TextRuns::Read(std::string_view text) {
    std::u32string chars = ShownChars(text);
    if (!HasRightToLeft(chars)) return Runs(chars);
    std::vector<TextRun> runs;
    if (const auto levels = EmbeddingLevels(chars); !levels.empty() && Shaped(chars, levels, runs)) return runs;
    ToReadingOrder(chars);
    return Runs(chars);
}

bool TextRuns::Shaped(const std::u32string& chars, const std::vector<unsigned char>& levels,
                      std::vector<TextRun>& runs) {
    std::vector<unsigned char> runLevels;
    PixelFont* previous = nullptr;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        PixelFont* font = m_fonts.For(chars[i], IsMark(chars[i]) ? previous : nullptr).font;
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

int TextRuns::Width(const std::vector<TextRun>& runs) {
    int width = 0;
    for (const TextRun& run : runs) width += run.width;
    return width;
}

}  // namespace ui::display
