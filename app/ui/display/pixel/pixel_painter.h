// Draws the primitives in the pixel look's shapes onto a driver's canvas:
// which shapes, in which order, where text, mnemonics, focus marks, icons
// and the caret go. Shared by every pixel driver.
#pragma once

#include <string_view>

#include "app/ui/display/painter.h"
#include "app/ui/display/pixel/canvas.h"
#include "app/ui/display/pixel/font_set.h"
#include "app/ui/display/pixel/pixel_look.h"
#include "app/ui/display/pixel/text_runs.h"

namespace ui::display {

class PixelPainter final : public Painter {
public:
    PixelPainter(Canvas& canvas, FontSet& fonts, const PixelLook& look);

    // Paints only inside clip, until End; the driver has pointed its canvas
    // at the target first.
    void Begin(Rect clip);
    void End() {}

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

    // A vertical caret line at a point.
    void Caret(Point at);

private:
    void FocusMark(Rect r);
    // Narrows the clip to r within the paint's clip, or widens it back.
    void ClipTo(Rect r);
    void Unclip() { ClipTo(m_clip); }
    void Fill(Rect r, unsigned rgb) { if (!r.Empty()) m_canvas.Fill(r, rgb); }
    void Fill(const std::vector<PixelFill>& fills);
    int S(int pixels) const { return m_look.Px(pixels); }
    int TextWidth(std::string_view text) const { return m_look.TextWidth(text); }
    int LineHeight() const { return m_look.LineHeight(); }
    int Baseline(int top) const { return top + m_fonts.Primary().Ascent(); }
    // A line in reading order from x, its text's top at top.
    void DrawText(int x, int top, std::string_view text, unsigned rgb);
    int LineWidth(std::string_view text) { return TextRuns::Width(m_text.Read(text)); }
    int TextWithMnemonic(int x, int top, std::string_view text, unsigned rgb, bool mnemonics);

    Canvas& m_canvas;
    FontSet& m_fonts;  // the dialog font's line is what the others are drawn on
    TextRuns m_text;
    const PixelLook& m_look;
    Rect m_clip;
};

}  // namespace ui::display
