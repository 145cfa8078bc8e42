#include "app/ui/display/x11/x11_fonts.h"

namespace ui::display {

namespace {

class XftOpener final : public FontOpener {
public:
    XftOpener(Display* dpy, int screen) : m_dpy(dpy), m_screen(screen) {}
    void Substitute(FcPattern* query) override { XftDefaultSubstitute(m_dpy, m_screen, query); }
    std::unique_ptr<PixelFont> Open(FcPattern* prepared) override {
        XftFont* font = XftFontOpenPattern(m_dpy, prepared);
        if (font == nullptr) {
            FcPatternDestroy(prepared);
            return nullptr;
        }
        return std::make_unique<X11Font>(m_dpy, font);
    }
    const char* MemoryName() const override { return "x11"; }

private:
    Display* m_dpy;
    int m_screen;
};

}  // namespace

int X11Font::Advance(char32_t cp) {
    const FcChar32 c = cp;
    XGlyphInfo info;
    XftTextExtents32(m_dpy, m_font, &c, 1, &info);
    return info.xOff;
}

std::unique_ptr<FontSet> OpenX11Fonts(Display* dpy, int screen, int pixelSize) {
    return FontSet::Open(std::make_unique<XftOpener>(dpy, screen), pixelSize);
}

}  // namespace ui::display
