#include "app/ui/display/pixel/pixel_look.h"

#include <algorithm>
#include <string>

#include "app/ui/text/text.h"

namespace ui::display {

using namespace classic;

BaseUnits PixelLook::DialogBaseUnits(std::string_view, int) const {
    // The dialog font's average width of the 52 letters, and its height.
    const int width = TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int average = (width / 26 + 1) / 2;
    return {average, 4, LineHeight(), 8};
}

FrameMetrics PixelLook::Frame() const {
    if (!m_frame) m_frame = m_askFrame();
    return *m_frame;
}

Rect PixelLook::PushButtonLabel(Rect r, std::string_view text, bool) const {
    const int w = TextWidth(text::StripMnemonic(text).text);
    const int x = r.left + (r.Width() - w) / 2, top = MiddleTop(r);
    return {x, top, x + w, top + LineHeight()};
}

Rect PixelLook::FieldText(Rect field) const {
    // Inside the bevel, one pixel of air before the text.
    const int top = MiddleTop(field), inset = BevelWidth() + Px(1);
    return {field.left + inset, top, std::max(field.left + inset, field.right - inset), top + LineHeight()};
}

ListParts PixelLook::ListBox(Rect r, bool scrolls) const {
    ListParts p;
    const int bevel = BevelWidth(), barW = scrolls ? ScrollBarWidth() : 0;
    p.rows = {r.left + bevel, r.top + bevel, r.right - bevel - barW, r.bottom - bevel};
    p.rowHeight = std::max(1, LineHeight());
    p.visibleRows = std::max(1, p.rows.Height() / p.rowHeight);
    p.shownRows = std::max(1, (p.rows.Height() + p.rowHeight - 1) / p.rowHeight);
    if (scrolls) {
        // A plain scroll bar: an arrow button at each end.
        p.bar = {p.rows.right, p.rows.top, r.right - bevel, p.rows.bottom};
        p.up = {p.bar.left, p.bar.top, p.bar.right, std::min(p.bar.bottom, p.bar.top + ScrollBarWidth())};
        p.down = {p.bar.left, std::max(p.bar.top, p.bar.bottom - ScrollBarWidth()), p.bar.right, p.bar.bottom};
    }
    return p;
}

Size PixelLook::MenuSize(std::span<const std::string_view> items) const {
    int widest = 0;
    for (std::string_view item : items) widest = std::max(widest, TextWidth(text::StripMnemonic(item).text));
    // A line's height above and below the items, two letters each side.
    return {widest + 2 * MenuTextIndent(), (static_cast<int>(items.size()) + 2) * LineHeight()};
}

Rect PixelLook::MenuItem(Rect menu, int index) const {
    const int top = menu.top + LineHeight() * (index + 1);
    return {menu.left + Px(3), top, menu.right - Px(3), top + LineHeight()};
}

MessageBoxMetrics PixelLook::MessageBox() const {
    const int lh = LineHeight(), x = LetterWidth();
    return {IconSize(), 2 * x, lh, lh, 12 * x, x};
}

int PixelLook::MessageBoxTextWidth(int workWidth, int markWidth) const {
    // From 10 to 60 letters, as the screen allows beside the frame and margins.
    const int x = LetterWidth();
    return std::max(10 * x, std::min(60 * x, workWidth - 12 * x - markWidth));
}

Size PixelLook::ListChrome(bool scrolls) const {
    return {2 * BevelWidth() + (scrolls ? ScrollBarWidth() : 0), 2 * BevelWidth()};
}

Rect PixelLook::IconicPlace(Rect work, int slot) const {
    // Where a window manager does not take them: along the bottom of the
    // work area.
    const Size icon = IconSize();
    const int x = work.left + 1 + slot * (icon.cx + 4);
    const int y = work.bottom - icon.cy - 1;
    return {x, y, x + icon.cx, y + icon.cy};
}

std::vector<PixelFill> PixelLook::Edges(Rect r, unsigned topLeft, unsigned bottomRight) const {
    const int w = Px(1);
    return {{{r.left, r.top, r.right, r.top + w}, topLeft},
            {{r.left, r.top, r.left + w, r.bottom}, topLeft},
            {{r.left, r.bottom - w, r.right, r.bottom}, bottomRight},
            {{r.right - w, r.top, r.right, r.bottom}, bottomRight}};
}

namespace {

Rect Inset(Rect r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void Append(std::vector<PixelFill>& to, const std::vector<PixelFill>& fills) {
    to.insert(to.end(), fills.begin(), fills.end());
}

}  // namespace

std::vector<PixelFill> PixelLook::Bevel(Rect r, bool sunken, bool heavy) const {
    std::vector<PixelFill> fills;
    if (heavy) {
        fills = Edges(r, kDark, kDark);
        r = Inset(r, Px(1));
    }
    Append(fills, Edges(r, sunken ? kShadow : kLight, sunken ? kLight : kDark));
    Append(fills, Edges(Inset(r, Px(1)), sunken ? kDark : kFace, sunken ? kFace : kShadow));
    return fills;
}

std::vector<PixelFill> PixelLook::PressedButton(Rect r) const {
    std::vector<PixelFill> fills = Edges(r, kDark, kDark);
    Append(fills, Edges(Inset(r, Px(1)), kShadow, kFace));
    return fills;
}

Rect PixelLook::ButtonFocus(Rect button, bool isDefault) const { return Inset(button, Px(isDefault ? 4 : 3)); }

std::vector<PixelFill> PixelLook::GroupFrame(Rect r) const {
    const int top = r.top + LineHeight() / 2;
    std::vector<PixelFill> fills = Edges({r.left, top, r.right - Px(1), r.bottom - Px(1)}, kShadow, kShadow);
    Append(fills, Edges({r.left + Px(1), top + Px(1), r.right, r.bottom}, kLight, kLight));
    return fills;
}

Rect PixelLook::GroupCaptionGap(Rect r, int captionWidth) const {
    return {r.left + Px(6), r.top, r.left + Px(10) + captionWidth, r.top + LineHeight()};
}

std::vector<PixelFill> PixelLook::MenuSeparator(Rect item) const {
    const int middle = item.top + item.Height() / 2;
    return {{{item.left, middle, item.right, middle + Px(1)}, kShadow},
            {{item.left, middle + Px(1), item.right, middle + Px(2)}, kLight}};
}

std::array<Point, 3> PixelLook::ScrollArrow(Rect button, bool up) const {
    if (up) return {Dot(button, 8, 5), Dot(button, 4, 10), Dot(button, 12, 10)};
    return {Dot(button, 4, 6), Dot(button, 12, 6), Dot(button, 8, 11)};
}

MarkShape PixelLook::Mark(Rect r, IconMark mark) const {
    const auto box = [this, r](int l, int t, int rr, int b) {
        return Rect{r.left + Px(l), r.top + Px(t), r.left + Px(rr), r.top + Px(b)};
    };
    MarkShape shape;
    if (mark == IconMark::Information) {
        shape.rgb = 0x0000FF;
        shape.disc = true;
        shape.discBox = {r.left, r.top, r.left + Px(31), r.top + Px(31)};
        shape.fills = {{box(14, 6, 18, 10), kLight}, {box(14, 12, 18, 25), kLight}};
    } else if (mark == IconMark::Exclamation) {
        shape.rgb = 0xFFFF00;
        shape.triangle = {Dot(r, 16, 1), Dot(r, 1, 30), Dot(r, 31, 30), Dot(r, 16, 1)};
        shape.outlineWidth = Px(1) > 1 ? Px(1) : 0;
        shape.fills = {{box(15, 10, 18, 22), kDark}, {box(15, 24, 18, 27), kDark}};
    }
    return shape;
}

}  // namespace ui::display

namespace ui::display {

namespace {

// Pixels whose centres lie in [x0, x1) by [y0, y1), in half pixels.
Rect Covered(int x0, int y0, int x1, int y1) {
    const auto up = [](int half) { return half >= 0 ? (half + 1) / 2 : -((-half) / 2); };
    return {up(x0), up(y0), up(x1), up(y1)};
}

}  // namespace

std::vector<PixelFill> PixelLook::FocusDots(Rect r) const {
    // The path runs half a line inside r, so that the dots stay inside it;
    // lengths are in half pixels, so that an odd width's edges fall on them.
    const int w = Px(1), in = w / 2, h = w, period = 4 * w;
    const int lx = 2 * (r.left + in), ty = 2 * (r.top + in);
    const int rx = lx + 2 * std::max(1, r.Width() - w), by = ty + 2 * std::max(1, r.Height() - w);
    struct Side {
        int x, y, dx, dy, length;
    };
    const Side sides[] = {{lx, ty, 1, 0, rx - lx}, {rx, ty, 0, 1, by - ty}, {rx, by, -1, 0, rx - lx},
                          {lx, by, 0, -1, by - ty}};
    std::vector<PixelFill> fills;
    const auto add = [&fills](Rect c) {
        if (!c.Empty()) fills.push_back({c, kDark});
    };
    // Whether a dash goes on through distance d, so the corner there is joined.
    const auto through = [period, w](int d) { return d % period > 0 && d % period < 2 * w; };
    int start = 0;
    for (const Side& s : sides) {
        // The dashes that fall on this side, each a box the line's width across.
        for (int on = start - start % period; on < start + s.length; on += period) {
            const int a = std::max(on, start) - start, b = std::min(on + 2 * w, start + s.length) - start;
            if (b <= a) continue;
            const int x0 = s.x + s.dx * a, x1 = s.x + s.dx * b, y0 = s.y + s.dy * a, y1 = s.y + s.dy * b;
            if (s.dy == 0) add(Covered(std::min(x0, x1), s.y - h, std::max(x0, x1), s.y + h));
            else add(Covered(s.x - h, std::min(y0, y1), s.x + h, std::max(y0, y1)));
        }
        start += s.length;
        const Point corner = s.dy == 0 ? Point{s.x + s.dx * s.length, s.y} : Point{s.x, s.y + s.dy * s.length};
        const bool last = &s == &sides[3];
        if (last ? (start % period > 0 && start % period <= 2 * w) : through(start))
            add(Covered(corner.x - h, corner.y - h, corner.x + h, corner.y + h));
    }
    return fills;
}

}  // namespace ui::display
