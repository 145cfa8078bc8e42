// The dialog font and, for a character it lacks, the first installed font
// that has it, found through fontconfig once per character; opened by the
// driver's FontOpener.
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
    FontSet(std::unique_ptr<FontOpener> opener, FcPattern* query, std::unique_ptr<PixelFont> primary);
    PixelFont* Fallback(char32_t cp);

    std::unique_ptr<FontOpener> m_opener;
    FcPattern* m_query;                 // the dialog font's request, for the fallbacks' size and style
    std::unique_ptr<PixelFont> m_primary;
    FcFontSet* m_sorted = nullptr;      // every installed font, best first; sorted on the first miss
    std::vector<std::unique_ptr<PixelFont>> m_opened;  // fallbacks opened so far
    std::array<Glyph, 128> m_ascii{};
    std::unordered_map<char32_t, Glyph> m_cache;
};

}  // namespace ui::display
