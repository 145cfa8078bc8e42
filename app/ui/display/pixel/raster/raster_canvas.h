// The canvas over a memory buffer: plain loops over its rows, text as
// FreeType's grey masks (from FreeTypeFont's glyph cache) put over the
// colour as Xrender does with an A8 mask, a run's glyphs added into one
// mask first. The alpha byte of a pixel written is 0xFF. Loops rather than
// pixman: the few shapes need no more, and a loop takes exactly X's rules
// (pixel centres on integer coordinates, which edges hold their pixels),
// so that what it paints is what the X11 canvas paints, pixel for pixel.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "app/ui/display/pixel/canvas.h"
#include "app/ui/display/pixel/icon_scaling.h"
#include "app/ui/display/pixel/raster/freetype_fonts.h"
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
    // Runs in fonts OpenFreeTypeFonts opened; others are skipped.
    void Text(int x, int baseline, const std::vector<TextRun>& runs, unsigned rgb) override;
    void Image(Point at, const IconImage& image, int scale) override;

private:
    void Span(int y, int x0, int x1, unsigned rgb);
    void Dot(int x, int y, unsigned rgb);
    struct PlacedMask {
        int left, top;  // the mask's top-left corner
        const GlyphMask* glyph;
    };
    void Masks(const std::vector<PlacedMask>& placed, unsigned rgb);

    PixelBuffer m_buffer;
    Rect m_clip;
    std::map<std::pair<const IconImage*, int>, ScaledIcon> m_icons;
    std::vector<PlacedMask> m_placed;  // kept for the next run's glyphs
    std::vector<unsigned char> m_mask;
};

}  // namespace ui::display
