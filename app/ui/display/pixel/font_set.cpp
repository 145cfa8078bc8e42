#include "app/ui/display/pixel/font_set.h"

#include <optional>

#include "app/ui/display/pixel/face_memory.h"
#include "app/ui/display/pixel/text_runs.h"

namespace ui::display {

FcPattern* FontSet::Request(int pixelSize) {
    // The templates name "MS Sans Serif"; fontconfig falls back to a sans face.
    FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>("MS Sans Serif,sans-serif"));
    if (request != nullptr) FcPatternAddDouble(request, FC_PIXEL_SIZE, pixelSize);
    return request;
}

std::unique_ptr<FontSet> FontSet::Open(std::unique_ptr<FontOpener> opener, int pixelSize) {
    FcPattern* query = Request(pixelSize);
    if (query == nullptr) return nullptr;
    // The face an earlier run resolved opens without fontconfig's
    // configuration and caches, the slowest part of a start-up; the
    // configuration loads only for a fallback.
    std::optional<FaceMemory> memory;
    if (const char* kind = opener->MemoryName(); kind != nullptr) {
        FcPattern* defaults = FcPatternDuplicate(query);
        if (defaults != nullptr) {
            opener->Substitute(defaults);
            memory.emplace(kind, defaults);
            FcPatternDestroy(defaults);
        }
        FcPattern* remembered = memory ? memory->Recall() : nullptr;
        std::unique_ptr<PixelFont> primary = remembered != nullptr ? opener->Open(remembered) : nullptr;
        if (primary != nullptr)
            return std::unique_ptr<FontSet>(new FontSet(std::move(opener), query, false, std::move(primary)));
    }
    Substitute(*opener, query);
    FcResult result;
    // Prepared for rendering already.
    FcPattern* prepared = FcFontMatch(nullptr, query, &result);
    // Written before the opener takes the pattern; kept only if it opens.
    FcPattern* kept = memory && prepared != nullptr ? FcPatternDuplicate(prepared) : nullptr;
    std::unique_ptr<PixelFont> primary = prepared != nullptr ? opener->Open(prepared) : nullptr;
    if (kept != nullptr) {
        if (primary != nullptr) memory->Remember(kept);
        FcPatternDestroy(kept);
    }
    if (primary == nullptr) {
        FcPatternDestroy(query);
        return nullptr;
    }
    return std::unique_ptr<FontSet>(new FontSet(std::move(opener), query, true, std::move(primary)));
}

// The substitutions the driver's own font opening would make, kept for the
// fallbacks.
void FontSet::Substitute(FontOpener& opener, FcPattern* query) {
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    opener.Substitute(query);
}

FontSet::FontSet(std::unique_ptr<FontOpener> opener, FcPattern* query, bool substituted,
                 std::unique_ptr<PixelFont> primary)
    : m_opener(std::move(opener)), m_query(query), m_substituted(substituted), m_primary(std::move(primary)) {}

FontSet::~FontSet() {
    m_opened.clear();
    m_primary.reset();
    if (m_sorted != nullptr) FcFontSetDestroy(m_sorted);
    FcPatternDestroy(m_query);
}

// As TextRuns measures what it draws.
int FontSet::TextWidth(std::string_view text) { return TextRuns(*this).Width(text); }

FontSet::Glyph FontSet::For(char32_t cp, PixelFont* near) {
    if (cp < m_ascii.size()) {
        // Measured when first asked: measuring renders the glyph.
        Glyph& g = m_ascii[cp];
        if (g.font == nullptr) g = {m_primary.get(), m_primary->Advance(cp)};
        return g;
    }
    // A mark stays in its character's font where that font has it.
    if (near != nullptr && near != m_primary.get() && near->Has(cp)) return {near, near->Advance(cp)};
    const auto it = m_cache.find(cp);
    if (it != m_cache.end()) return it->second;
    PixelFont* font = m_primary->Has(cp) ? m_primary.get() : Fallback(cp);
    return m_cache.emplace(cp, Glyph{font, font->Advance(cp)}).first->second;
}

// The first font in fontconfig's order of preference that has cp, as st
// finds one; the dialog font's missing-glyph box when none has it.
PixelFont* FontSet::Fallback(char32_t cp) {
    for (const auto& f : m_opened)
        if (f->Has(cp)) return f.get();
    if (m_sorted == nullptr) {
        if (!m_substituted) {
            Substitute(*m_opener, m_query);
            m_substituted = true;
        }
        FcResult result;
        m_sorted = FcFontSort(nullptr, m_query, FcTrue, nullptr, &result);
        if (m_sorted == nullptr) return m_primary.get();
    }
    for (int i = 0; i < m_sorted->nfont; ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(m_sorted->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, cp))
            continue;
        FcPattern* prepared = FcFontRenderPrepare(nullptr, m_query, m_sorted->fonts[i]);
        if (prepared == nullptr) continue;
        std::unique_ptr<PixelFont> font = m_opener->Open(prepared);
        if (font == nullptr) continue;
        m_opened.push_back(std::move(font));
        return m_opened.back().get();
    }
    return m_primary.get();
}

}  // namespace ui::display
