#include "app/ui/display/grid/grid_look.h"

#include <algorithm>

#include "app/ui/text/text.h"

namespace ui::display {

BaseUnits GridLook::DialogBaseUnits(std::string_view, int) const { return {1, 3, 1, 8}; }

int GridLook::TextWidth(std::string_view text) const { return text::VisibleWidth(text, m_canShow); }

Rect GridLook::FieldText(Rect field) const {
    // Between the brackets, on the middle row.
    const int row = MiddleRow(field);
    return {field.left + 1, row, std::max(field.left + 1, field.right - 1), row + 1};
}

Rect GridLook::PushButtonLabel(Rect r, std::string_view text, bool isDefault) const {
    // Centred between its brackets, doubled on the default button.
    const int bw = isDefault ? 2 : 1;
    const int width = TextWidth(text::StripMnemonic(text).text);
    const int x = r.left + bw + std::max(0, (r.Width() - 2 * bw - width) / 2);
    const int y = MiddleRow(r);
    return {x, y, std::min(r.right - bw, x + width), y + 1};
}

ListParts GridLook::ListBox(Rect r, bool) const {
    // A line down the left; the right column holds the scroll marks, a
    // line where the list does not scroll.
    ListParts p;
    const int right = std::max(r.left + 1, r.right - 1);
    p.rows = {r.left + 1, r.top, right, r.bottom};
    p.rowHeight = 1;
    p.visibleRows = std::max(1, r.Height());
    p.shownRows = p.visibleRows;
    p.bar = {right, r.top, r.right, r.bottom};
    p.up = {right, r.top, r.right, r.top + 1};
    p.down = {right, r.bottom - 1, r.right, r.bottom};
    return p;
}

Size GridLook::MenuSize(std::span<const std::string_view> items) const {
    int widest = 0;
    for (std::string_view item : items) widest = std::max(widest, TextWidth(text::StripMnemonic(item).text));
    // A box around the items, a blank column each side of the text.
    return {widest + 4, static_cast<int>(items.size()) + 2};
}

Rect GridLook::MenuItem(Rect menu, int index) const {
    const int y = menu.top + 1 + index;
    return {menu.left + 1, y, menu.right - 1, y + 1};
}

int GridLook::MessageBoxTextWidth(int workWidth, int markWidth) const {
    // From 10 to 60 columns, as the screen allows beside the frame and margins.
    return std::max(10, std::min(60, workWidth - 12 - markWidth));
}

Rect GridLook::IconicPlace(Rect work, int slot) const {
    // Along the bottom of the work area, one row kept for captions.
    const Size icon = IconSize();
    const int x = work.left + 1 + slot * (icon.cx + 4);
    const int y = work.bottom - icon.cy - 1;
    return {x, y, x + icon.cx, y + icon.cy};
}

FramePart GridLook::FramePartAt(Rect window, Rect client, bool minimizeBox, Point at) const {
    if (client.Contains(at)) return FramePart::Client;
    if (SystemMenuBox(window).Contains(at)) return FramePart::SystemMenu;
    if (minimizeBox && MinimizeBox(window).Contains(at)) return FramePart::Minimize;
    return FramePart::Frame;
}

Rect GridLook::IconCaption(Rect icon, std::string_view caption) const {
    const int width = TextWidth(caption);
    const int x = icon.left + (icon.Width() - width) / 2;
    return {x, icon.bottom, x + width, icon.bottom + 1};
}

Rect GridLook::IconicExtent(Rect icon, std::string_view caption) const {
    const Rect c = IconCaption(icon, caption);
    return {std::min(icon.left, c.left), icon.top, std::max(icon.right, c.right), c.bottom};
}

}  // namespace ui::display
