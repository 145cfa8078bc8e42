#include "app/ui/display/x11/x11_fonts.h"

#include "app/ui/display/x11/x11_text.h"

namespace ui::display {

std::unique_ptr<X11Fonts> X11Fonts::Open(Display* dpy, int screen, int pixelSize) {
    // The templates name "MS Sans Serif"; fontconfig falls back to a sans face.
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>("MS Sans Serif,sans-serif"));
    if (query == nullptr) return nullptr;
    FcPatternAddDouble(query, FC_PIXEL_SIZE, pixelSize);
    // The same substitutions XftFontOpenName makes, kept for the fallbacks.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    XftDefaultSubstitute(dpy, screen, query);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    XftFont* primary = match != nullptr ? XftFontOpenPattern(dpy, match) : nullptr;
    if (primary == nullptr) {
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(query);
        return nullptr;
    }
    return std::unique_ptr<X11Fonts>(new X11Fonts(dpy, query, primary));
}

X11Fonts::X11Fonts(Display* dpy, FcPattern* query, XftFont* primary)
    : m_dpy(dpy), m_query(query), m_primary(primary) {
    for (char32_t c = 0; c < m_ascii.size(); ++c) m_ascii[c] = Measure(primary, c);
}

X11Fonts::~X11Fonts() {
    for (XftFont* f : m_opened) XftFontClose(m_dpy, f);
    XftFontClose(m_dpy, m_primary);
    if (m_sorted != nullptr) FcFontSetDestroy(m_sorted);
    FcPatternDestroy(m_query);
}

// As X11Text measures what it draws.
int X11Fonts::TextWidth(std::string_view text) { return X11Text(*this).Width(text); }

X11Fonts::Glyph X11Fonts::Measure(XftFont* font, char32_t cp) const {
    const FcChar32 c = cp;
    XGlyphInfo info;
    XftTextExtents32(m_dpy, font, &c, 1, &info);
    return {font, info.xOff};
}

X11Fonts::Glyph X11Fonts::For(char32_t cp, XftFont* near) {
    if (cp < m_ascii.size()) return m_ascii[cp];
    // A mark stays in its character's font where that font has it.
    if (near != nullptr && near != m_primary && XftCharExists(m_dpy, near, cp)) return Measure(near, cp);
    const auto it = m_cache.find(cp);
    if (it != m_cache.end()) return it->second;
    XftFont* font = XftCharExists(m_dpy, m_primary, cp) ? m_primary : Fallback(cp);
    return m_cache.emplace(cp, Measure(font, cp)).first->second;
}

// The first font in fontconfig's order of preference that has cp, as st
// finds one; the dialog font's missing-glyph box when none has it.
XftFont* X11Fonts::Fallback(char32_t cp) {
    for (XftFont* f : m_opened)
        if (XftCharExists(m_dpy, f, cp)) return f;
    if (m_sorted == nullptr) {
        FcResult result;
        m_sorted = FcFontSort(nullptr, m_query, FcTrue, nullptr, &result);
        if (m_sorted == nullptr) return m_primary;
    }
    for (int i = 0; i < m_sorted->nfont; ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(m_sorted->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, cp))
            continue;
        FcPattern* prepared = FcFontRenderPrepare(nullptr, m_query, m_sorted->fonts[i]);
        if (prepared == nullptr) continue;
        XftFont* font = XftFontOpenPattern(m_dpy, prepared);
        if (font == nullptr) {
            FcPatternDestroy(prepared);
            continue;
        }
        m_opened.push_back(font);
        return font;
    }
    return m_primary;
}

}  // namespace ui::display
