#include "app/ui/display/pixel/raster/freetype_fonts.h"

#include <fontconfig/fcfreetype.h>
#include FT_SYNTHESIS_H

#include <cstring>
#include <string>
#include <utility>

namespace ui::display {

namespace {

bool BoolOf(FcPattern* p, const char* name, bool otherwise) {
    FcBool b;
    return FcPatternGetBool(p, name, 0, &b) == FcResultMatch ? b != FcFalse : otherwise;
}

int IntOf(FcPattern* p, const char* name, int otherwise) {
    int i;
    return FcPatternGetInteger(p, name, 0, &i) == FcResultMatch ? i : otherwise;
}

// The load flags Xft derives from a pattern, for a grey or a one-bit mask.
int LoadFlags(FcPattern* p, bool antialias) {
    int flags = FT_LOAD_DEFAULT;
    if (!BoolOf(p, FC_EMBEDDED_BITMAP, false) && antialias) flags |= FT_LOAD_NO_BITMAP;
    const int hintStyle = IntOf(p, FC_HINT_STYLE, FC_HINT_FULL);
    if (!BoolOf(p, FC_HINTING, true) || hintStyle == FC_HINT_NONE) flags |= FT_LOAD_NO_HINTING;
    if (!antialias) flags |= FT_LOAD_TARGET_MONO;
    else if (FC_HINT_NONE < hintStyle && hintStyle < FC_HINT_FULL) flags |= FT_LOAD_TARGET_LIGHT;
    if (BoolOf(p, FC_AUTOHINT, false)) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (!BoolOf(p, FC_GLOBAL_ADVANCE, true)) flags |= FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
    return flags;
}

class FreeTypeOpener final : public FontOpener {
public:
    explicit FreeTypeOpener(std::string memoryName) : m_memoryName(std::move(memoryName)) {
        if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
    }
    ~FreeTypeOpener() override {
        if (m_library != nullptr) FT_Done_FreeType(m_library);
    }
    FreeTypeOpener(const FreeTypeOpener&) = delete;
    FreeTypeOpener& operator=(const FreeTypeOpener&) = delete;

    // As Xft would, without a display to ask: fontconfig's defaults.
    void Substitute(FcPattern* query) override { FcDefaultSubstitute(query); }
    std::unique_ptr<PixelFont> Open(FcPattern* prepared) override {
        std::unique_ptr<FreeTypeFont> font = m_library != nullptr ? FreeTypeFont::Open(m_library, prepared) : nullptr;
        if (font == nullptr) FcPatternDestroy(prepared);
        return font;
    }
    const char* MemoryName() const override { return m_memoryName.c_str(); }

private:
    std::string m_memoryName;
    FT_Library m_library = nullptr;
};

}  // namespace

std::unique_ptr<FreeTypeFont> FreeTypeFont::Open(FT_Library library, FcPattern* pattern) {
    FcChar8* file = nullptr;
    double size = 0;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &size) != FcResultMatch)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), IntOf(pattern, FC_INDEX, 0), &face) != 0)
        return nullptr;
    double aspect = 1.0;
    if (FcPatternGetDouble(pattern, FC_ASPECT, 0, &aspect) != FcResultMatch) aspect = 1.0;
    // In 26.6 points at 72 dots an inch: the pixel size, as Xft sets it.
    const auto ysize = static_cast<FT_F26Dot6>(size * 64.0), xsize = static_cast<FT_F26Dot6>(size * aspect * 64.0);
    const bool scalable = (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0;
    if (scalable ? FT_Set_Char_Size(face, xsize, ysize, 0, 0) != 0
                 : (face->num_fixed_sizes == 0 || FT_Select_Size(face, 0) != 0)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FreeTypeFont>(new FreeTypeFont(face, pattern));
}

FreeTypeFont::FreeTypeFont(FT_Face face, FcPattern* pattern) : m_face(face), m_pattern(pattern) {
    m_antialias = BoolOf(pattern, FC_ANTIALIAS, true) && (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0;
    m_loadFlags = LoadFlags(pattern, BoolOf(pattern, FC_ANTIALIAS, true));
    m_embolden = BoolOf(pattern, FC_EMBOLDEN, false);
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &m_charset) != FcResultMatch) m_charset = nullptr;
    m_ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    m_descent = static_cast<int>(-(face->size->metrics.descender >> 6));
}

FreeTypeFont::~FreeTypeFont() {
    FT_Done_Face(m_face);
    FcPatternDestroy(m_pattern);
}

bool FreeTypeFont::Has(char32_t cp) {
    // What fontconfig says the face covers, as Xft asks it.
    if (m_charset != nullptr) return FcCharSetHasChar(m_charset, cp) != FcFalse;
    return Index(cp) != 0;
}

// A character outside the face's coverage is its missing glyph, as Xft maps it.
std::uint32_t FreeTypeFont::Index(char32_t cp) {
    if (m_charset != nullptr && FcCharSetHasChar(m_charset, cp) == FcFalse) return 0;
    return FcFreeTypeCharIndex(m_face, cp);
}

bool FreeTypeFont::Load(std::uint32_t index) {
    if (FT_Load_Glyph(m_face, index, m_loadFlags) != 0 &&
        ((m_loadFlags & FT_LOAD_NO_BITMAP) == 0 || FT_Load_Glyph(m_face, index, m_loadFlags & ~FT_LOAD_NO_BITMAP) != 0))
        return false;
    if (m_embolden) FT_GlyphSlot_Embolden(m_face->glyph);
    return true;
}

int FreeTypeFont::Advance(char32_t cp) { return GlyphAdvance(Index(cp)); }

int FreeTypeFont::GlyphAdvance(std::uint32_t index) {
    const auto it = m_advances.find(index);
    if (it != m_advances.end()) return it->second;
    const int advance = Load(index) ? static_cast<int>((m_face->glyph->advance.x + 32) >> 6) : 0;
    m_advances.emplace(index, advance);
    return advance;
}

const GlyphMask& FreeTypeFont::Glyph(std::uint32_t index) {
    const auto it = m_glyphs.find(index);
    if (it != m_glyphs.end()) return it->second;
    GlyphMask mask;
    FT_GlyphSlot slot = m_face->glyph;
    if (Load(index) && (slot->format == FT_GLYPH_FORMAT_BITMAP ||
                        FT_Render_Glyph(slot, m_antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0)) {
        const FT_Bitmap& b = slot->bitmap;
        mask.left = slot->bitmap_left;
        mask.top = slot->bitmap_top;
        mask.width = static_cast<int>(b.width);
        mask.rows = static_cast<int>(b.rows);
        mask.alpha.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.rows), 0);
        for (int y = 0; y < mask.rows; ++y) {
            const unsigned char* row = b.buffer + static_cast<long>(y) * b.pitch;
            unsigned char* out = mask.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width);
            if (b.pixel_mode == FT_PIXEL_MODE_GRAY) {
                std::memcpy(out, row, static_cast<std::size_t>(mask.width));
            } else if (b.pixel_mode == FT_PIXEL_MODE_MONO) {
                for (int x = 0; x < mask.width; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 0xFF : 0;
            }
        }
    }
    return m_glyphs.emplace(index, std::move(mask)).first->second;
}

std::unique_ptr<FontSet> OpenFreeTypeFonts(int pixelSize, std::string memoryName) {
    return FontSet::Open(std::make_unique<FreeTypeOpener>(std::move(memoryName)), pixelSize);
}

}  // namespace ui::display
