// Draws the primitives in the classic three-dimensional look, with Xft text,
// into a window's back buffer.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include "app/ui/display/painter.h"

namespace ui::display {

class X11Painter final : public Painter {
public:
    X11Painter(Display* dpy, int screen, XftFont* font);
    ~X11Painter() override;
    X11Painter(const X11Painter&) = delete;
    X11Painter& operator=(const X11Painter&) = delete;

    void Begin(Pixmap target, XftDraw* draw);
    int TextWidth(std::string_view text) const;
    int LineHeight() const;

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
    void Caret(Pixmap target, Point at);

private:
    void FocusMark(Rect r);
    void Fill(Rect r, unsigned long pixel);
    void Line(int x0, int y0, int x1, int y1, unsigned long pixel);
    void Bevel(Rect r, bool sunken, bool heavy);
    void DrawText(int x, int baselineY, std::string_view shown, const XftColor& colour);
    int TextWithMnemonic(int x, int y, std::string_view text, const XftColor& colour, bool mnemonics);
    unsigned long Pixel(unsigned rgb);

    Display* m_dpy;
    int m_screen;
    XftFont* m_font;
    GC m_gc;
    Pixmap m_target = 0;
    XftDraw* m_draw = nullptr;
    XftColor m_black{}, m_white{}, m_grey{}, m_highlightText{};
};

}  // namespace ui::display
