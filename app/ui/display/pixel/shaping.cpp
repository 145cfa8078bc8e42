#include "app/ui/display/pixel/shaping.h"

#include <dlfcn.h>

#include <cstdint>

#include "app/ui/display/pixel/dl_bind.h"

namespace ui::display {

namespace {

// HarfBuzz's few entry points and records used here, as its interface
// documents them; its development headers would bring dozens of packages
// into the build for these lines.
struct HbBuffer;
struct HbFont;
struct HbGlyphInfo {
    std::uint32_t codepoint;  // the glyph's index once shaped
    std::uint32_t mask, cluster, var1, var2;
};
struct HbGlyphPosition {
    std::int32_t xAdvance, yAdvance, xOffset, yOffset;  // 26.6 fixed point with a FreeType font
    std::uint32_t var;
};
constexpr int kHbLeftToRight = 4, kHbRightToLeft = 5;

struct HarfBuzz {
    HbBuffer* (*bufferCreate)() = nullptr;
    void (*bufferDestroy)(HbBuffer*) = nullptr;
    void (*addUtf32)(HbBuffer*, const std::uint32_t*, int, unsigned, int) = nullptr;
    void (*setDirection)(HbBuffer*, int) = nullptr;
    void (*guessProperties)(HbBuffer*) = nullptr;
    void (*shape)(HbFont*, HbBuffer*, const void*, unsigned) = nullptr;
    HbGlyphInfo* (*infos)(HbBuffer*, unsigned*) = nullptr;
    HbGlyphPosition* (*positions)(HbBuffer*, unsigned*) = nullptr;
    HbFont* (*fontFromFace)(FT_Face) = nullptr;
    void (*fontDestroy)(HbFont*) = nullptr;
    bool Loaded() const {
        return bufferCreate && bufferDestroy && addUtf32 && setDirection && guessProperties && shape && infos &&
               positions && fontFromFace && fontDestroy;
    }
};

const HarfBuzz& LoadHarfBuzz() {
    static const HarfBuzz hb = [] {
        HarfBuzz h;
        if (void* lib = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL)) {
            Bind(lib, h.bufferCreate, "hb_buffer_create");
            Bind(lib, h.bufferDestroy, "hb_buffer_destroy");
            Bind(lib, h.addUtf32, "hb_buffer_add_utf32");
            Bind(lib, h.setDirection, "hb_buffer_set_direction");
            Bind(lib, h.guessProperties, "hb_buffer_guess_segment_properties");
            Bind(lib, h.shape, "hb_shape");
            Bind(lib, h.infos, "hb_buffer_get_glyph_infos");
            Bind(lib, h.positions, "hb_buffer_get_glyph_positions");
            Bind(lib, h.fontFromFace, "hb_ft_font_create_referenced");
            Bind(lib, h.fontDestroy, "hb_font_destroy");
        }
        return h;
    }();
    return hb;
}

int Pixels(std::int32_t fixed) { return (fixed + 32) >> 6; }

}  // namespace

int ShapeRun(FT_Face face, const std::u32string& text, bool rightToLeft, std::vector<PlacedGlyph>& glyphs) {
    const HarfBuzz& hb = LoadHarfBuzz();
    if (!hb.Loaded() || face == nullptr) return -1;
    HbFont* hbFont = hb.fontFromFace(face);
    HbBuffer* buffer = hb.bufferCreate();
    static_assert(sizeof(char32_t) == sizeof(std::uint32_t));
    hb.addUtf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                static_cast<int>(text.size()));
    hb.setDirection(buffer, rightToLeft ? kHbRightToLeft : kHbLeftToRight);
    hb.guessProperties(buffer);
    hb.shape(hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const HbGlyphInfo* info = hb.infos(buffer, &count);
    const HbGlyphPosition* pos = hb.positions(buffer, &count);
    glyphs.clear();
    std::int32_t pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({info[i].codepoint, Pixels(pen + pos[i].xOffset), -Pixels(pos[i].yOffset)});
        pen += pos[i].xAdvance;
    }
    hb.bufferDestroy(buffer);
    hb.fontDestroy(hbFont);
    return Pixels(pen);
}

}  // namespace ui::display
