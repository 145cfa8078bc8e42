// Faces opened with FreeType itself from the patterns fontconfig chose,
// loaded and rendered with the pattern's settings (antialias, hinting and
// hint style, autohint, embedded bitmaps, embolden) as Xft does, so that a
// memory buffer shows the glyphs an X11 window shows; each glyph's mask is
// rendered once. Masks are grey: sub-pixel orders (rgba, lcdfilter) are
// not drawn, as a buffer's pixels may be scaled or turned by the
// compositor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ui/display/pixel/font_set.h"
#include "app/ui/display/pixel/pixel_font.h"

namespace ui::display {

// One glyph's coverage, 0-255, its top-left corner from the pen on the
// baseline.
struct GlyphMask {
    int left = 0, top = 0;  // top: up from the baseline
    int width = 0, rows = 0;
    std::vector<unsigned char> alpha;  // rows of width bytes
};

class FreeTypeFont final : public PixelFont {
public:
    // Null when the pattern's file cannot be opened.
    static std::unique_ptr<FreeTypeFont> Open(FT_Library library, FcPattern* pattern);
    ~FreeTypeFont() override;

    bool Has(char32_t cp) override;
    int Advance(char32_t cp) override;
    int Ascent() const override { return m_ascent; }
    int Descent() const override { return m_descent; }
    FT_Face LockFace() override { return m_face; }
    void UnlockFace() override {}

    // The glyph an unshaped character is drawn with.
    std::uint32_t Index(char32_t cp);
    int GlyphAdvance(std::uint32_t index);
    const GlyphMask& Glyph(std::uint32_t index);

private:
    FreeTypeFont(FT_Face face, FcPattern* pattern);
    // Into the face's slot, as Xft loads it; false when it has no such glyph.
    bool Load(std::uint32_t index);

    FT_Face m_face;
    FcPattern* m_pattern;
    FcCharSet* m_charset = nullptr;  // the pattern's
    int m_loadFlags = 0;
    bool m_antialias = true;
    bool m_embolden = false;
    int m_ascent = 0, m_descent = 0;
    std::unordered_map<std::uint32_t, GlyphMask> m_glyphs;
    std::unordered_map<std::uint32_t, int> m_advances;  // by glyph index
};

// The dialog's font set at a size in pixels, its faces opened by FreeType;
// null when none can be opened. Its face is remembered under memoryName
// (FaceMemory): a set of another size needs a name of its own, or each
// would undo the other's.
std::unique_ptr<FontSet> OpenFreeTypeFonts(int pixelSize, std::string memoryName = "raster");

}  // namespace ui::display
