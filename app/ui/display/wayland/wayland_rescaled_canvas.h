// A canvas that draws the look, laid out at the density the program
// started with, at another one: where a window is shown on a denser (or
// sparser) output than that, every coordinate is scaled into the buffer's
// pixels and text is drawn again in the same faces at the scaled size, so
// that the window stays as large as the layer laid it out and is sharp.
// The layer's geometry, and so its hit tests, stay what they were.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "app/ui/display/pixel/canvas.h"
#include "app/ui/display/pixel/font_set.h"
#include "app/ui/display/pixel/raster/raster_canvas.h"

namespace ui::display {

class RescaledCanvas final : public Canvas {
public:
    explicit RescaledCanvas(RasterCanvas& inner) : m_inner(inner) {}

    // Buffer pixels per unit of the layout, and the fonts at that size (null
    // at 1, where the layout's own fonts draw).
    void SetScale(double scale, FontSet* fonts) {
        m_scale = scale;
        m_fonts = fonts;
    }
    int Scaled(int v) const { return static_cast<int>(std::lround(v * m_scale)); }
    Rect Scaled(Rect r) const { return {Scaled(r.left), Scaled(r.top), Scaled(r.right), Scaled(r.bottom)}; }

    void SetClip(Rect r) override { m_inner.SetClip(Scaled(r)); }
    void Fill(Rect r, unsigned rgb) override { m_inner.Fill(Scaled(r), rgb); }
    void FillPolygon(std::span<const Point> corners, unsigned rgb) override;
    void FillDisc(Rect box, unsigned rgb) override { m_inner.FillDisc(Scaled(box), rgb); }
    void Lines(std::span<const Point> points, int width, unsigned rgb) override;
    void Text(int x, int baseline, const std::vector<TextRun>& runs, unsigned rgb) override;
    void Image(Point at, const IconImage& image, int scale) override;

private:
    std::vector<Point> ScaledPoints(std::span<const Point> points) const;

    RasterCanvas& m_inner;
    double m_scale = 1;
    FontSet* m_fonts = nullptr;
    std::vector<TextRun> m_runs;
};

}  // namespace ui::display
