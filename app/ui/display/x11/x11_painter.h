// Draws the primitives in the pixel look's shapes, with Xlib fills and Xft
// text, into a window's back buffer.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <array>
#include <map>
#include <vector>

#include "app/ui/display/icon_image.h"
#include "app/ui/display/painter.h"
#include "app/ui/display/x11/x11_fonts.h"
#include "app/ui/display/x11/x11_text.h"
#include "app/ui/display/x11/x11_colours.h"
#include "app/ui/display/x11/x11_icon_pixmaps.h"
#include "app/ui/display/x11/x11_look.h"

namespace ui::display {

class X11Painter final : public Painter {
public:
    X11Painter(Display* dpy, int screen, X11Fonts& fonts, X11Colours& colours, const X11Look& look);
    ~X11Painter() override;
    X11Painter(const X11Painter&) = delete;
    X11Painter& operator=(const X11Painter&) = delete;

    // Paints into a back buffer, only inside clip.
    void Begin(Pixmap target, XftDraw* draw, Rect clip);
    void End();

    void Face(Rect r) override;
    void WindowFrame(Rect window, const FrameLook& look) override;
    void PushButton(Rect r, std::string_view text, const ButtonLook& look) override;
    void Text(Rect r, std::string_view text, const TextLook& look) override;
    void GroupFrame(Rect r, std::string_view text) override;
    void EditField(Rect r, const EditLook& look) override;
    void ListBox(Rect r, const ListLook& look) override;
    void Icon(Point at, const IconResource* icon) override;
    void MarkIcon(Rect r, IconMark mark) override;
    void Menu(Rect r, const MenuLook& look) override;

    // A vertical caret line.
    void Caret(Drawable target, Point at);

private:
    void FocusMark(Rect r);
    int TextWidth(std::string_view text) const { return m_look.TextWidth(text); }
    int LineHeight() const { return m_look.LineHeight(); }
    // Narrows the clip to r within the paint's clip, or widens it back.
    void ClipTo(Rect r);
    void Unclip() { ClipTo(m_clip); }
    void Fill(Rect r, unsigned long pixel);
    void Fill(const std::vector<PixelFill>& fills);
    void Triangle(const std::array<Point, 3>& corners, unsigned rgb);
    int S(int pixels) const { return m_look.Px(pixels); }
    // A line in reading order from x, its text's top at top.
    void DrawText(int x, int top, std::string_view text, const XftColor& colour);
    int LineWidth(std::string_view text) { return X11Text::Width(m_text.Read(text)); }
    int TextWithMnemonic(int x, int y, std::string_view text, const XftColor& colour, bool mnemonics);
    unsigned long Pixel(unsigned rgb);

    Display* m_dpy;
    int m_screen;
    XftFont* m_font;  // the dialog font, whose line the others are drawn on
    X11Text m_text;
    X11Colours& m_colours;
    const X11Look& m_look;
    GC m_gc;
    Rect m_clip;
    Pixmap m_target = 0;
    XftDraw* m_draw = nullptr;
    XftColor m_black, m_white, m_grey, m_highlightText;
    std::map<const IconImage*, IconPixmaps> m_icons;
};

}  // namespace ui::display
