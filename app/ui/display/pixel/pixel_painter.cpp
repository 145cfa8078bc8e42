#include "app/ui/display/pixel/pixel_painter.h"

#include <string>
#include <vector>

#include "app/ui/display/icon_image.h"
#include "app/ui/text/text.h"

namespace ui::display {

using namespace classic;

PixelPainter::PixelPainter(Canvas& canvas, FontSet& fonts, const PixelLook& look)
    : m_canvas(canvas), m_fonts(fonts), m_text(fonts), m_look(look) {}

void PixelPainter::Begin(Rect clip) {
    m_clip = clip;
    Unclip();
}

void PixelPainter::ClipTo(Rect r) {
    const Rect c = r.Intersect(m_clip);
    m_canvas.SetClip({c.left, c.top, std::max(c.left, c.right), std::max(c.top, c.bottom)});
}

void PixelPainter::Fill(const std::vector<PixelFill>& fills) {
    for (const PixelFill& f : fills) Fill(f.r, f.rgb);
}

void PixelPainter::DrawText(int x, int top, std::string_view text, unsigned rgb) {
    m_canvas.Text(x, Baseline(top), m_text.Read(text), rgb);
}

// Draws text with its mnemonic underlined; returns the width drawn.
int PixelPainter::TextWithMnemonic(int x, int top, std::string_view text, unsigned rgb, bool mnemonics) {
    if (!mnemonics) {
        DrawText(x, top, text, rgb);
        return LineWidth(text);
    }
    const text::MnemonicText m = text::StripMnemonic(text);
    DrawText(x, top, m.text, rgb);
    if (m.marked != std::string::npos) {
        const int before = TextWidth(std::string_view(m.text).substr(0, m.marked));
        const int width = TextWidth(std::string_view(m.text).substr(m.marked, text::ClusterLength(m.text, m.marked)));
        const int y = Baseline(top) + S(1);
        Fill({x + before, y, x + before + width, y + S(1)}, rgb);
    }
    return LineWidth(m.text);
}

void PixelPainter::Face(Rect r) { Fill(r, kFace); }

void PixelPainter::WindowFrame(Rect, const FrameLook&) {
    // The window manager or the compositor draws frames and captions.
}

void PixelPainter::PushButton(Rect r, std::string_view text, const ButtonLook& look) {
    Fill(r, kFace);
    Fill(look.pressed ? m_look.PressedButton(r) : m_look.Bevel(r, false, look.isDefault));
    const text::MnemonicText m = text::StripMnemonic(text);
    const int w = LineWidth(m.text);
    const int shift = look.pressed ? S(1) : 0;
    const int x = r.left + (r.Width() - w) / 2 + shift;
    const int top = m_look.MiddleTop(r) + shift;
    TextWithMnemonic(x, top, text, look.enabled ? kDark : kGreyText, true);
    if (look.focused) FocusMark(m_look.ButtonFocus(r, look.isDefault));
}

void PixelPainter::FocusMark(Rect r) { Fill(m_look.FocusDots(r)); }

void PixelPainter::Text(Rect r, std::string_view text, const TextLook& look) {
    const auto measure = [this, &look](std::string_view t) {
        return LineWidth(look.mnemonics ? std::string_view(text::StripMnemonic(t).text) : t);
    };
    std::vector<std::string> lines;
    if (look.wrap && r.Height() >= 2 * LineHeight()) lines = text::WrapText(text, r.Width(), measure);
    else lines.emplace_back(text);
    ClipTo(r);
    int top = r.top;
    for (const auto& line : lines) {
        const int w = measure(line);
        int x = r.left;
        if (look.align == Align::Right) x = r.right - w;
        if (look.align == Align::Center) x = r.left + (r.Width() - w) / 2;
        TextWithMnemonic(x, top, line, look.enabled ? kDark : kGreyText, look.mnemonics);
        top += LineHeight();
    }
    Unclip();
}

void PixelPainter::GroupFrame(Rect r, std::string_view text) {
    // Etched, the caption over it.
    Fill(m_look.GroupFrame(r));
    if (text.empty()) return;
    Fill(m_look.GroupCaptionGap(r, LineWidth(text::StripMnemonic(text).text)), kFace);
    const Point caption = m_look.GroupCaption(r);
    TextWithMnemonic(caption.x, caption.y, text, kDark, true);
}

void PixelPainter::EditField(Rect r, const EditLook& e) {
    Fill(m_look.Bevel(r, true, false));
    const int b = m_look.BevelWidth();
    const Rect inner{r.left + b, r.top + b, r.right - b, r.bottom - b};
    Fill(inner, e.readOnly || !e.enabled ? kFace : kWindow);
    ClipTo(inner);
    const Rect line = m_look.FieldText(r);
    const int top = line.top;
    int x = line.left;
    const std::string_view t = e.text;
    // As written, a cluster at a time, so that the caret and a click
    // measure what is drawn.
    for (std::size_t pos = e.firstShown; pos < t.size() && x < inner.right;) {
        const std::size_t n = text::ClusterLength(t, pos);
        const std::string_view ch = t.substr(pos, n);
        const std::vector<TextRun> runs = m_text.Written(ch);
        const int w = TextRuns::Width(runs);
        const bool selected = e.focused && pos >= e.selStart && pos < e.selEnd;
        if (selected) Fill({x, top, x + w, top + LineHeight()}, kHighlight);
        m_canvas.Text(x, Baseline(top), runs, selected ? kHighlightText : (e.enabled ? kDark : kGreyText));
        x += w;
        pos += n;
    }
    Unclip();
}

void PixelPainter::ListBox(Rect r, const ListLook& l) {
    Fill(m_look.Bevel(r, true, false));
    const ListParts parts = m_look.ListBox(r, l.moreAbove || l.moreBelow);
    const int b = m_look.BevelWidth();
    Fill({r.left + b, r.top + b, r.right - b, r.bottom - b}, kWindow);
    const Rect inner = parts.rows;
    ClipTo(inner);
    for (std::size_t i = 0; i < l.items.size(); ++i) {
        const int top = inner.top + static_cast<int>(i) * parts.rowHeight;
        if (top >= inner.bottom) break;
        const bool selected = static_cast<int>(i) == l.selected;
        if (selected) Fill({inner.left, top, inner.right, top + parts.rowHeight}, l.focused ? kHighlight : kFace);
        DrawText(inner.left + m_look.ListTextIndent(), top, l.items[i],
                 selected && l.focused ? kHighlightText : kDark);
    }
    if (l.focused && l.focusMark >= 0) {
        const int top = inner.top + l.focusMark * parts.rowHeight;
        FocusMark({inner.left, top, inner.right, top + parts.rowHeight});
    }
    Unclip();
    if (parts.bar.Empty()) return;
    Fill(parts.bar, kScrollTrack);
    for (const Rect& arrow : {parts.up, parts.down}) {
        Fill(arrow, kFace);
        Fill(m_look.Bevel(arrow, false, false));
    }
    m_canvas.FillPolygon(m_look.ScrollArrow(parts.up, true), l.moreAbove ? kDark : kShadow);
    m_canvas.FillPolygon(m_look.ScrollArrow(parts.down, false), l.moreBelow ? kDark : kShadow);
}

void PixelPainter::Icon(Point at, const IconResource* icon) {
    if (icon == nullptr || icon->large.rows == nullptr) return;
    m_canvas.Image(at, icon->large, S(1));
}

void PixelPainter::MarkIcon(Rect r, IconMark mark) {
    if (mark == IconMark::NoMark) return;
    const MarkShape shape = m_look.Mark(r, mark);
    if (shape.disc) {
        m_canvas.FillDisc(shape.discBox, shape.rgb);
    } else {
        m_canvas.FillPolygon(std::span(shape.triangle).first(3), shape.rgb);
        m_canvas.Lines(shape.triangle, shape.outlineWidth, kDark);
    }
    Fill(shape.fills);
}

void PixelPainter::Menu(Rect r, const MenuLook& m) {
    Fill(r, kFace);
    Fill(m_look.Bevel(r, false, false));
    for (std::size_t i = 0; i < m.items.size(); ++i) {
        const Rect item = m_look.MenuItem(r, static_cast<int>(i));
        if (m.items[i].empty()) {
            Fill(m_look.MenuSeparator(item));
            continue;
        }
        const bool hot = static_cast<int>(i) == m.highlighted;
        if (hot) Fill(item, kHighlight);
        const bool grey = m.grayed[i];
        TextWithMnemonic(r.left + m_look.MenuTextIndent(), item.top, m.items[i],
                         grey ? kGreyText : (hot ? kHighlightText : kDark), true);
    }
}

void PixelPainter::Caret(Point at) { Fill(m_look.CaretRect(at), kDark); }

}  // namespace ui::display
