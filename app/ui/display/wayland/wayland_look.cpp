#include "app/ui/display/wayland/wayland_look.h"

#include <algorithm>

namespace ui::display {

WaylandLook::WaylandLook(TextMeasure& text, int scale, std::function<bool()> ownFrames)
    : PixelLook(text, scale, [this, ownFrames = std::move(ownFrames)] {
          return ownFrames() ? OwnFrame() : FrameMetrics{0, 0, 0, 0};
      }) {}

// Room for a line of the caption's text, and never less than the classic
// eighteen pixels.
int WaylandLook::CaptionHeight() const { return std::max(Px(18), LineHeight() + Px(4)); }

FrameMetrics WaylandLook::OwnFrame() const {
    const int edge = Edge();
    return {edge, edge + CaptionHeight() + Px(1), edge, edge};
}

Rect WaylandLook::Caption(Rect window) const {
    const int edge = Edge();
    return {window.left + edge, window.top + edge, window.right - edge, window.top + edge + CaptionHeight()};
}

Rect WaylandLook::SystemMenuBox(Rect window) const {
    const Rect c = Caption(window);
    return {c.left, c.top, c.left + c.Height(), c.bottom};
}

Rect WaylandLook::MinimizeBox(Rect window) const {
    const Rect c = Caption(window);
    const int inset = Px(2), side = c.Height() - 2 * inset;
    return {c.right - inset - side - Px(2), c.top + inset, c.right - inset, c.bottom - inset};
}

bool WaylandLook::OnCaption(Rect window, bool minimizeBox, Point at) const {
    if (!Caption(window).Contains(at) || SystemMenuBox(window).Contains(at)) return false;
    return !(minimizeBox && MinimizeBox(window).Contains(at));
}

Point WaylandLook::SystemMenuAt(Rect window) const {
    // Under the system-menu box, where the frame is ours; at the corner of
    // a window the compositor frames.
    const FrameMetrics f = Frame();
    if (f.top == 0) return PixelLook::SystemMenuAt(window);
    const Rect box = SystemMenuBox(window);
    return {box.left, box.bottom};
}

FramePart WaylandLook::FramePartAt(Rect window, Rect client, bool minimizeBox, Point at) const {
    // A window the compositor frames has nothing of its frame on our surface.
    if (client.Contains(at) || window == client) return FramePart::Client;
    if (SystemMenuBox(window).Contains(at)) return FramePart::SystemMenu;
    if (minimizeBox && MinimizeBox(window).Contains(at)) return FramePart::Minimize;
    return FramePart::Frame;
}

}  // namespace ui::display
