// The canvas over a memory buffer: plain loops over its rows, text as
// FreeType's grey masks (from FreeTypeFont's glyph cache) put over the
// colour as Xrender does with an A8 mask. The alpha byte of a pixel
// written is 0xFF.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "app/ui/display/pixel/canvas.h"
#include "app/ui/display/pixel/icon_scaling.h"
#include "app/ui/display/pixel/raster/pixel_buffer.h"

namespace ui::display {

class RasterCanvas final : public Canvas {
public:
    // Where the next operations draw; the clip becomes the whole buffer.
    void Target(PixelBuffer buffer);

    void SetClip(Rect r) override;
    void Fill(Rect r, unsigned rgb) override;
    void FillPolygon(std::span<const Point> corners, unsigned rgb) override;
    void FillDisc(Rect box, unsigned rgb) override;
    void Lines(std::span<const Point> points, int width, unsigned rgb) override;
    // Runs in fonts opened by FreeTypeFonts; others are skipped.
    void Text(int x, int baseline, const std::vector<TextRun>& runs, unsigned rgb) override;
    void Image(Point at, const IconImage& image, int scale) override;

private:
    void Span(int y, int x0, int x1, unsigned rgb);
    void Dot(int x, int y, unsigned rgb);
    void Mask(int x, int y, int width, int rows, int pitch, const unsigned char* alpha, unsigned rgb);

    PixelBuffer m_buffer;
    Rect m_clip;
    std::map<std::pair<const IconImage*, int>, ScaledIcon> m_icons;
};

}  // namespace ui::display
