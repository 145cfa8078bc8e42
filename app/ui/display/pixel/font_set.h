// The dialog font and, for a character it lacks, the first installed font
// that has it, found through fontconfig once per character; opened by the
// driver's FontOpener. The dialog font's face is the one the last run
// resolved where nothing it depends on changed (FaceMemory).
#pragma once

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/ui/display/pixel/pixel_font.h"
#include "app/ui/display/pixel/text_measure.h"

namespace ui::display {

class FontSet final : public TextMeasure {
public:
    // What one code point is drawn with.
    struct Glyph {
        PixelFont* font = nullptr;
        int advance = 0;
    };

    // The dialog font at a size in pixels; null when not even a fallback
    // face can be opened.
    static std::unique_ptr<FontSet> Open(std::unique_ptr<FontOpener> opener, int pixelSize);
    // The dialog font's request at a size, before any substitution; the
    // caller's.
    static FcPattern* Request(int pixelSize);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    PixelFont& Primary() const { return *m_primary; }
    int TextWidth(std::string_view text) override;
    int LineHeight() const override { return m_primary->Ascent() + m_primary->Descent(); }
    // The font for cp, preferring `near` (the font of the character a mark
    // belongs to) when it has the character too.
    Glyph For(char32_t cp, PixelFont* near = nullptr);

private:
    FontSet(std::unique_ptr<FontOpener> opener, FcPattern* query, bool substituted, std::unique_ptr<PixelFont> primary);
    static void Substitute(FontOpener& opener, FcPattern* query);
    PixelFont* Fallback(char32_t cp);

    std::unique_ptr<FontOpener> m_opener;
    FcPattern* m_query;                 // the dialog font's request, for the fallbacks' size and style
    bool m_substituted;                 // m_query has the configuration's substitutions
    std::unique_ptr<PixelFont> m_primary;
    FcFontSet* m_sorted = nullptr;      // every installed font, best first; sorted on the first miss
    std::vector<std::unique_ptr<PixelFont>> m_opened;  // fallbacks opened so far
    std::array<Glyph, 128> m_ascii{};  // a null font until measured
    std::unordered_map<char32_t, Glyph> m_cache;
};

}  // namespace ui::display
