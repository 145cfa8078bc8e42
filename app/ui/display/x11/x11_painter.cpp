#include "app/ui/display/x11/x11_painter.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/ui/display/icon_image.h"
#include "app/ui/display/x11/x11_icon_pixmaps.h"
#include "app/ui/text/text.h"

namespace ui::display {

using namespace classic;

namespace {

XPoint ToX(Point p) { return {static_cast<short>(p.x), static_cast<short>(p.y)}; }

}  // namespace

X11Painter::X11Painter(Display* dpy, int screen, X11Fonts& fonts, X11Colours& colours, const X11Look& look)
    : m_dpy(dpy), m_screen(screen), m_font(fonts.Primary()), m_text(fonts), m_colours(colours), m_look(look),
      m_gc(XCreateGC(dpy, RootWindow(dpy, screen), 0, nullptr)), m_black(colours.Text(kDark)),
      m_white(colours.Text(kLight)), m_grey(colours.Text(kGreyText)), m_highlightText(colours.Text(kHighlightText)) {}

X11Painter::~X11Painter() {
    for (auto& [img, pixmaps] : m_icons) FreeIconPixmaps(m_dpy, pixmaps);
    XFreeGC(m_dpy, m_gc);
}

void X11Painter::Begin(Pixmap target, XftDraw* draw, Rect clip) {
    m_target = target;
    m_draw = draw;
    m_clip = clip;
    Unclip();
}

void X11Painter::End() {
    if (m_draw != nullptr) XftDrawSetClip(m_draw, nullptr);
    XSetClipMask(m_dpy, m_gc, None);
    m_target = 0;
    m_draw = nullptr;
}

void X11Painter::ClipTo(Rect r) {
    const Rect c = r.Intersect(m_clip);
    XRectangle x{static_cast<short>(c.left), static_cast<short>(c.top),
                 static_cast<unsigned short>(std::max(0, c.Width())), static_cast<unsigned short>(std::max(0, c.Height()))};
    if (m_draw != nullptr) XftDrawSetClipRectangles(m_draw, 0, 0, &x, 1);
    XSetClipRectangles(m_dpy, m_gc, 0, 0, &x, 1, Unsorted);
}

unsigned long X11Painter::Pixel(unsigned rgb) { return m_colours.Pixel(rgb); }

void X11Painter::Fill(Rect r, unsigned long pixel) {
    if (r.Empty()) return;
    XSetForeground(m_dpy, m_gc, pixel);
    XFillRectangle(m_dpy, m_target, m_gc, r.left, r.top, static_cast<unsigned>(r.Width()),
                   static_cast<unsigned>(r.Height()));
}

void X11Painter::Fill(const std::vector<PixelFill>& fills) {
    for (const PixelFill& f : fills) Fill(f.r, Pixel(f.rgb));
}

void X11Painter::Triangle(const std::array<Point, 3>& corners, unsigned rgb) {
    XSetForeground(m_dpy, m_gc, Pixel(rgb));
    XPoint points[] = {ToX(corners[0]), ToX(corners[1]), ToX(corners[2])};
    XFillPolygon(m_dpy, m_target, m_gc, points, 3, Convex, CoordModeOrigin);
}

void X11Painter::DrawText(int x, int top, std::string_view text, const XftColor& colour) {
    X11Text::Draw(m_draw, colour, x, top + m_font->ascent, m_text.Read(text));
}

// Draws text with its mnemonic underlined; returns the width drawn.
int X11Painter::TextWithMnemonic(int x, int top, std::string_view text, const XftColor& colour, bool mnemonics) {
    if (!mnemonics) {
        DrawText(x, top, text, colour);
        return LineWidth(text);
    }
    const text::MnemonicText m = text::StripMnemonic(text);
    DrawText(x, top, m.text, colour);
    if (m.marked != std::string::npos) {
        const int before = TextWidth(std::string_view(m.text).substr(0, m.marked));
        const int width = TextWidth(std::string_view(m.text).substr(m.marked, text::ClusterLength(m.text, m.marked)));
        const int y = top + m_font->ascent + S(1);
        Fill({x + before, y, x + before + width, y + S(1)}, colour.pixel);
    }
    return LineWidth(m.text);
}

void X11Painter::Face(Rect r) { Fill(r, Pixel(kFace)); }

void X11Painter::WindowFrame(Rect, const FrameLook&) {
    // The window manager draws frames and captions.
}

void X11Painter::PushButton(Rect r, std::string_view text, const ButtonLook& look) {
    Fill(r, Pixel(kFace));
    Fill(look.pressed ? m_look.PressedButton(r) : m_look.Bevel(r, false, look.isDefault));
    const text::MnemonicText m = text::StripMnemonic(text);
    const int w = LineWidth(m.text);
    const int shift = look.pressed ? S(1) : 0;
    const int x = r.left + (r.Width() - w) / 2 + shift;
    const int top = m_look.MiddleTop(r) + shift;
    TextWithMnemonic(x, top, text, look.enabled ? m_black : m_grey, true);
    if (look.focused) FocusMark(m_look.ButtonFocus(r, look.isDefault));
}

// The dotted rectangle that shows where the keyboard is.
void X11Painter::FocusMark(Rect r) {
    XSetForeground(m_dpy, m_gc, Pixel(kDark));
    const int w = S(1);
    XSetLineAttributes(m_dpy, m_gc, static_cast<unsigned>(w), LineOnOffDash, CapButt, JoinMiter);
    const char dash[] = {static_cast<char>(w), static_cast<char>(w)};
    XSetDashes(m_dpy, m_gc, 0, dash, 2);
    // A wide line is centred on its path; the rectangle's path is put half
    // a line in, so that the dots stay inside r.
    const int in = w / 2;
    XDrawRectangle(m_dpy, m_target, m_gc, r.left + in, r.top + in, static_cast<unsigned>(std::max(1, r.Width() - w)),
                   static_cast<unsigned>(std::max(1, r.Height() - w)));
    XSetLineAttributes(m_dpy, m_gc, 0, LineSolid, CapButt, JoinMiter);
}

void X11Painter::Text(Rect r, std::string_view text, const TextLook& look) {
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
        TextWithMnemonic(x, top, line, look.enabled ? m_black : m_grey, look.mnemonics);
        top += LineHeight();
    }
    Unclip();
}

void X11Painter::GroupFrame(Rect r, std::string_view text) {
    // Etched, the caption over it.
    Fill(m_look.GroupFrame(r));
    if (text.empty()) return;
    Fill(m_look.GroupCaptionGap(r, LineWidth(text::StripMnemonic(text).text)), Pixel(kFace));
    const Point caption = m_look.GroupCaption(r);
    TextWithMnemonic(caption.x, caption.y, text, m_black, true);
}

void X11Painter::EditField(Rect r, const EditLook& e) {
    Fill(m_look.Bevel(r, true, false));
    const int b = m_look.BevelWidth();
    const Rect inner{r.left + b, r.top + b, r.right - b, r.bottom - b};
    Fill(inner, Pixel(e.readOnly || !e.enabled ? kFace : kWindow));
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
        const int w = X11Text::Width(runs);
        const bool selected = e.focused && pos >= e.selStart && pos < e.selEnd;
        if (selected) Fill({x, top, x + w, top + LineHeight()}, Pixel(kHighlight));
        X11Text::Draw(m_draw, selected ? m_highlightText : (e.enabled ? m_black : m_grey), x, top + m_font->ascent, runs);
        x += w;
        pos += n;
    }
    Unclip();
}

void X11Painter::ListBox(Rect r, const ListLook& l) {
    Fill(m_look.Bevel(r, true, false));
    const ListParts parts = m_look.ListBox(r, l.moreAbove || l.moreBelow);
    const int b = m_look.BevelWidth();
    Fill({r.left + b, r.top + b, r.right - b, r.bottom - b}, Pixel(kWindow));
    const Rect inner = parts.rows;
    ClipTo(inner);
    for (std::size_t i = 0; i < l.items.size(); ++i) {
        const int top = inner.top + static_cast<int>(i) * parts.rowHeight;
        if (top >= inner.bottom) break;
        const bool selected = static_cast<int>(i) == l.selected;
        if (selected) Fill({inner.left, top, inner.right, top + parts.rowHeight}, Pixel(l.focused ? kHighlight : kFace));
        DrawText(inner.left + m_look.ListTextIndent(), top, l.items[i], selected && l.focused ? m_highlightText : m_black);
    }
    if (l.focused && l.focusMark >= 0) {
        const int top = inner.top + l.focusMark * parts.rowHeight;
        FocusMark({inner.left, top, inner.right, top + parts.rowHeight});
    }
    Unclip();
    if (parts.bar.Empty()) return;
    Fill(parts.bar, Pixel(kScrollTrack));
    for (const Rect& arrow : {parts.up, parts.down}) {
        Fill(arrow, Pixel(kFace));
        Fill(m_look.Bevel(arrow, false, false));
    }
    Triangle(m_look.ScrollArrow(parts.up, true), l.moreAbove ? kDark : kShadow);
    Triangle(m_look.ScrollArrow(parts.down, false), l.moreBelow ? kDark : kShadow);
}

void X11Painter::Icon(Point at, const IconResource* icon) {
    if (icon == nullptr || icon->large.rows == nullptr) return;
    const IconImage& img = icon->large;
    // Put up once, then copied through its mask on every paint.
    auto it = m_icons.find(&img);
    if (it == m_icons.end()) it = m_icons.emplace(&img, PutIconImage(m_dpy, m_screen, m_colours, img, S(1))).first;
    const IconPixmaps& pixmaps = it->second;
    if (pixmaps.image == 0) return;
    XSetClipMask(m_dpy, m_gc, pixmaps.mask);
    XSetClipOrigin(m_dpy, m_gc, at.x, at.y);
    XCopyArea(m_dpy, pixmaps.image, m_target, m_gc, 0, 0, static_cast<unsigned>(S(img.width)),
              static_cast<unsigned>(S(img.height)), at.x, at.y);
    // The mask took the place of the paint's clip: the rest is clipped again.
    XSetClipOrigin(m_dpy, m_gc, 0, 0);
    Unclip();
}

void X11Painter::MarkIcon(Rect r, IconMark mark) {
    if (mark == IconMark::NoMark) return;
    const MarkShape shape = m_look.Mark(r, mark);
    XSetForeground(m_dpy, m_gc, Pixel(shape.rgb));
    if (shape.disc) {
        XFillArc(m_dpy, m_target, m_gc, shape.discBox.left, shape.discBox.top,
                 static_cast<unsigned>(shape.discBox.Width()), static_cast<unsigned>(shape.discBox.Height()), 0,
                 360 * 64);
    } else {
        XPoint tri[] = {ToX(shape.triangle[0]), ToX(shape.triangle[1]), ToX(shape.triangle[2]), ToX(shape.triangle[3])};
        XFillPolygon(m_dpy, m_target, m_gc, tri, 3, Convex, CoordModeOrigin);
        XSetForeground(m_dpy, m_gc, Pixel(kDark));
        XSetLineAttributes(m_dpy, m_gc, static_cast<unsigned>(shape.outlineWidth), LineSolid, CapButt, JoinMiter);
        XDrawLines(m_dpy, m_target, m_gc, tri, 4, CoordModeOrigin);
        XSetLineAttributes(m_dpy, m_gc, 0, LineSolid, CapButt, JoinMiter);
    }
    Fill(shape.fills);
}

void X11Painter::Menu(Rect r, const MenuLook& m) {
    Fill(r, Pixel(kFace));
    Fill(m_look.Bevel(r, false, false));
    for (std::size_t i = 0; i < m.items.size(); ++i) {
        const Rect item = m_look.MenuItem(r, static_cast<int>(i));
        if (m.items[i].empty()) {
            Fill(m_look.MenuSeparator(item));
            continue;
        }
        const bool hot = static_cast<int>(i) == m.highlighted;
        if (hot) Fill(item, Pixel(kHighlight));
        const bool grey = m.grayed[i];
        TextWithMnemonic(r.left + m_look.MenuTextIndent(), item.top, m.items[i],
                         grey ? m_grey : (hot ? m_highlightText : m_black), true);
    }
}

void X11Painter::Caret(Drawable target, Point at) {
    XSetForeground(m_dpy, m_gc, Pixel(kDark));
    const Rect r = m_look.CaretRect(at);
    XFillRectangle(m_dpy, target, m_gc, r.left, r.top, static_cast<unsigned>(r.Width()),
                   static_cast<unsigned>(r.Height()));
}

}  // namespace ui::display
