// The dialog font and, for a character it lacks, the first installed font
// that has it, found through fontconfig once per character.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/ui/display/pixel/text_measure.h"

namespace ui::display {

class X11Fonts final : public TextMeasure {
public:
    // What one code point is drawn with.
    struct Glyph {
        XftFont* font = nullptr;
        int advance = 0;
    };

    // The dialog font at a size in pixels; null when not even a fallback
    // face can be opened.
    static std::unique_ptr<X11Fonts> Open(Display* dpy, int screen, int pixelSize);
    ~X11Fonts();
    X11Fonts(const X11Fonts&) = delete;
    X11Fonts& operator=(const X11Fonts&) = delete;

    XftFont* Primary() const { return m_primary; }
    int TextWidth(std::string_view text) override;
    int LineHeight() const override { return m_primary->ascent + m_primary->descent; }
    // The font for cp, preferring `near` (the font of the character a mark
    // belongs to) when it has the character too.
    Glyph For(char32_t cp, XftFont* near = nullptr);

private:
    X11Fonts(Display* dpy, FcPattern* query, XftFont* primary);
    Glyph Measure(XftFont* font, char32_t cp) const;
    XftFont* Fallback(char32_t cp);

    Display* m_dpy;
    FcPattern* m_query;              // the dialog font's request, for the fallbacks' size and style
    XftFont* m_primary;
    FcFontSet* m_sorted = nullptr;   // every installed font, best first; sorted on the first miss
    std::vector<XftFont*> m_opened;  // fallbacks opened so far
    std::array<Glyph, 128> m_ascii{};
    std::unordered_map<char32_t, Glyph> m_cache;
};

}  // namespace ui::display
