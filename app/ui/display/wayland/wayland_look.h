// The pixel look as Wayland shows it. A compositor that decorates windows
// itself (xdg-decoration, server side) leaves no frame to the look; one that
// does not gets the frame this look lays out and the driver draws: a
// caption with the system-menu box at its left and the minimise box at its
// right, which the layer hit-tests here.
#pragma once

#include <functional>

#include "app/ui/display/pixel/pixel_look.h"

namespace ui::display {

class WaylandLook final : public PixelLook {
public:
    // ownFrames: whether windows are framed by the driver rather than by the
    // compositor, asked when the frame is first needed.
    WaylandLook(TextMeasure& text, int scale, std::function<bool()> ownFrames);

    // The frame the driver draws around a captioned window.
    FrameMetrics OwnFrame() const;
    // Its parts, from the window's rectangle, frame included.
    Rect Caption(Rect window) const;
    Rect SystemMenuBox(Rect window) const;
    Rect MinimizeBox(Rect window) const;
    // Where a press starts the compositor's move.
    bool OnCaption(Rect window, bool minimizeBox, Point at) const;

    Point SystemMenuAt(Rect window) const override;
    FramePart FramePartAt(Rect window, Rect client, bool minimizeBox, Point at) const override;
    Rect IconicExtent(Rect icon, std::string_view) const override { return icon; }

private:
    int Edge() const { return Px(3); }
    int CaptionHeight() const;
};

}  // namespace ui::display
