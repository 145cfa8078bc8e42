// The classic three-dimensional look in pixels, measured with the dialog's
// Xft font; the window manager draws frames and icons, and is asked once how
// wide its frames are (until it answers, a frame counts as none).
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <functional>
#include <optional>

#include "app/ui/display/look.h"
#include "app/ui/display/x11/x11_fonts.h"
#include "app/ui/display/x11/x11_text.h"

namespace ui::display {

class X11Look final : public Look {
public:
    // scale: device pixels per pixel of the look as drawn for 96 dpi.
    X11Look(X11Fonts& fonts, int scale, std::function<FrameMetrics()> askFrame)
        : m_font(fonts.Primary()), m_text(fonts), m_scale(scale), m_askFrame(std::move(askFrame)) {}

    BaseUnits DialogBaseUnits(std::string_view fontName, int pointSize) const override;
    FrameMetrics Frame() const override;
    // The window manager's answer came after the frame was first asked for.
    void SetFrame(FrameMetrics frame) { m_frame = frame; }
    Size IconSize() const override { return {Px(32), Px(32)}; }
    int TextWidth(std::string_view text) const override;
    int LineHeight() const override { return m_font->ascent + m_font->descent; }
    Rect FieldText(Rect field) const override;
    ListParts ListBox(Rect r, bool scrolls) const override;
    Size MenuSize(std::span<const std::string_view> items) const override;
    Rect MenuItem(Rect menu, int index) const override;
    MessageBoxMetrics MessageBox() const override;
    FramePart FramePartAt(Rect, Rect, bool, Point) const override { return FramePart::Client; }
    Rect IconicExtent(Rect icon, std::string_view) const override { return icon; }

    // Pixels of the look at 96 dpi in device pixels: a whole multiple, so
    // that edges, lines and icons stay sharp.
    int Px(int pixels) const { return pixels * m_scale; }
    // Edges: two pixels of bevel around fields, lists and buttons.
    int BevelWidth() const { return Px(2); }
    int ScrollBarWidth() const { return Px(16); }
    // The pixels a caret at a point covers.
    Rect CaretRect(Point at) const { return {at.x, at.y, at.x + Px(1), at.y + LineHeight()}; }
    // The top of a line of text centred in r.
    Rect PushButtonLabel(Rect button, std::string_view text, bool isDefault) const override;
    int MiddleTop(Rect r) const { return r.top + (r.Height() - LineHeight()) / 2; }
    // Where a menu item's text starts, from the menu's left edge.
    int MenuTextIndent() const { return 2 * TextWidth("x"); }

private:
    XftFont* m_font;  // the dialog font, whose line every text is drawn on
    mutable X11Text m_text;  // measuring caches fallback fonts
    int m_scale;
    std::function<FrameMetrics()> m_askFrame;
    mutable std::optional<FrameMetrics> m_frame;
};

}  // namespace ui::display
