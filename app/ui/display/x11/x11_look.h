// The pixel look as X11 shows it: measured with the dialog's Xft fonts, and
// with frames and icons drawn by the window manager, which is asked once
// how wide its frames are.
#pragma once

#include "app/ui/display/pixel/pixel_look.h"

namespace ui::display {

class X11Look final : public PixelLook {
public:
    using PixelLook::PixelLook;

    FramePart FramePartAt(Rect, Rect, bool, Point) const override { return FramePart::Client; }
    Rect IconicExtent(Rect icon, std::string_view) const override { return icon; }
};

}  // namespace ui::display
