// What the shared pixel painter draws with: a small set of device-pixel
// operations that each pixel driver fills in its own idiom (X11 with Xlib
// fills and Xft text into a back buffer, the memory-buffer renderer with
// loops over a wl_shm buffer). Every operation is clipped to the rectangle
// last given to SetClip, and paints opaque colours 0xRRGGBB: rectangles,
// convex polygons (corners in order, pixels whose centres lie inside, as
// X fills them), discs in a bounding box, lines through points (width 0 is
// the thinnest line, one pixel per step; wider lines are butt-capped and
// mitred), text runs laid out by TextRuns in one of the driver's fonts from
// a pen position on a baseline, and icon images, each pixel a square of
// scale by scale, drawn where opaque. Geometry comes from PixelLook and
// text measures from FontSet: a canvas decides nothing of the look.
#pragma once

#include <span>
#include <vector>

#include "app/ui/display/geometry.h"
#include "app/ui/display/icon_image.h"
#include "app/ui/display/pixel/text_runs.h"

namespace ui::display {

class Canvas {
public:
    virtual void SetClip(Rect r) = 0;
    virtual void Fill(Rect r, unsigned rgb) = 0;
    virtual void FillPolygon(std::span<const Point> corners, unsigned rgb) = 0;
    virtual void FillDisc(Rect box, unsigned rgb) = 0;
    virtual void Lines(std::span<const Point> points, int width, unsigned rgb) = 0;
    virtual void Text(int x, int baseline, const std::vector<TextRun>& runs, unsigned rgb) = 0;
    virtual void Image(Point at, const IconImage& image, int scale) = 0;

protected:
    ~Canvas() = default;
};

}  // namespace ui::display
