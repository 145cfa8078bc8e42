// The pixel drivers' font set as X11 opens it: each face through Xft, with
// the substitutions XftFontOpenName makes.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <memory>

#include "app/ui/display/pixel/font_set.h"
#include "app/ui/display/pixel/pixel_font.h"

namespace ui::display {

class X11Font final : public PixelFont {
public:
    X11Font(Display* dpy, XftFont* font) : m_dpy(dpy), m_font(font) {}
    ~X11Font() override { XftFontClose(m_dpy, m_font); }
    X11Font(const X11Font&) = delete;
    X11Font& operator=(const X11Font&) = delete;

    XftFont* Xft() const { return m_font; }
    bool Has(char32_t cp) override { return XftCharExists(m_dpy, m_font, cp); }
    int Advance(char32_t cp) override;
    int Ascent() const override { return m_font->ascent; }
    int Descent() const override { return m_font->descent; }
    FT_Face LockFace() override { return XftLockFace(m_font); }
    void UnlockFace() override { XftUnlockFace(m_font); }

private:
    Display* m_dpy;
    XftFont* m_font;
};

// The dialog font at a size in pixels; null when not even a fallback face
// can be opened.
std::unique_ptr<FontSet> OpenX11Fonts(Display* dpy, int screen, int pixelSize);

}  // namespace ui::display
