#include "app/ui/display/x11/x11_text.h"

#include "app/ui/display/text.h"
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
        if (runs.empty() || runs.back().font != g.font) runs.push_back({g.font, {}, 0});
        runs.back().chars += c;
        runs.back().width += g.advance;
        previous = g.font;
    }
    return runs;
}

std::vector<TextRun> X11Text::Written(std::string_view text) { return Runs(Shown(text)); }

std::vector<TextRun> X11Text::Read(std::string_view text) {
    std::u32string chars = Shown(text);
    if (HasRightToLeft(chars)) ToReadingOrder(chars);
    return Runs(chars);
}

int X11Text::Width(const std::vector<TextRun>& runs) {
    int width = 0;
    for (const TextRun& run : runs) width += run.width;
    return width;
}

void X11Text::Draw(XftDraw* draw, const XftColor& colour, int x, int y, const std::vector<TextRun>& runs) {
    for (const TextRun& run : runs) {
        static_assert(sizeof(FcChar32) == sizeof(char32_t));
        XftDrawString32(draw, &colour, run.font, x, y, reinterpret_cast<const FcChar32*>(run.chars.data()),
                        static_cast<int>(run.chars.size()));
        x += run.width;
    }
}

}  // namespace ui::display
