#include "app/ui/display/x11/x11_look.h"

#include <algorithm>
#include <string>

#include "app/ui/display/text.h"

namespace ui::display {

BaseUnits X11Look::DialogBaseUnits(std::string_view, int) const {
    // The dialog font's average width of the 52 letters, and its height.
    const int width = TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int average = (width / 26 + 1) / 2;
    return {average, 4, LineHeight(), 8};
}

FrameMetrics X11Look::Frame() const {
    if (!m_frame) m_frame = m_askFrame();
    return *m_frame;
}

// Text as written, the way an edit field draws it.
int X11Look::TextWidth(std::string_view text) const { return m_text.Width(text); }

Rect X11Look::PushButtonLabel(Rect r, std::string_view text, bool) const {
    const int w = TextWidth(StripMnemonic(text).text);
    const int x = r.left + (r.Width() - w) / 2, top = MiddleTop(r);
    return {x, top, x + w, top + LineHeight()};
}

Rect X11Look::FieldText(Rect field) const {
    // Inside the bevel, one pixel of air before the text.
    const int top = MiddleTop(field), inset = BevelWidth() + Px(1);
    return {field.left + inset, top, std::max(field.left + inset, field.right - inset), top + LineHeight()};
}

ListParts X11Look::ListBox(Rect r, bool scrolls) const {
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

Size X11Look::MenuSize(std::span<const std::string_view> items) const {
    int widest = 0;
    for (std::string_view item : items) widest = std::max(widest, TextWidth(StripMnemonic(item).text));
    // A line's height above and below the items, two letters each side.
    return {widest + 2 * MenuTextIndent(), (static_cast<int>(items.size()) + 2) * LineHeight()};
}

Rect X11Look::MenuItem(Rect menu, int index) const {
    const int top = menu.top + LineHeight() * (index + 1);
    return {menu.left + Px(3), top, menu.right - Px(3), top + LineHeight()};
}

MessageBoxMetrics X11Look::MessageBox() const {
    const int lh = LineHeight();
    return {IconSize(), 2 * std::max(1, TextWidth("x")), lh, lh};
}

}  // namespace ui::display
