#include "app/ui/display/wayland/wayland_rescaled_canvas.h"

#include <algorithm>

namespace ui::display {

std::vector<Point> RescaledCanvas::ScaledPoints(std::span<const Point> points) const {
    std::vector<Point> scaled;
    scaled.reserve(points.size());
    for (const Point p : points) scaled.push_back({Scaled(p.x), Scaled(p.y)});
    return scaled;
}

void RescaledCanvas::FillPolygon(std::span<const Point> corners, unsigned rgb) {
    if (m_scale == 1) return m_inner.FillPolygon(corners, rgb);
    const std::vector<Point> scaled = ScaledPoints(corners);
    m_inner.FillPolygon(scaled, rgb);
}

void RescaledCanvas::Lines(std::span<const Point> points, int width, unsigned rgb) {
    if (m_scale == 1) return m_inner.Lines(points, width, rgb);
    const std::vector<Point> scaled = ScaledPoints(points);
    // The thinnest line is a pixel of the layout, as wide as it is now.
    const int w = width == 0 ? (m_scale < 1.5 ? 0 : Scaled(1)) : std::max(1, Scaled(width));
    m_inner.Lines(scaled, w, rgb);
}

void RescaledCanvas::Image(Point at, const IconImage& image, int scale) {
    m_inner.Image({Scaled(at.x), Scaled(at.y)}, image, std::max(1, Scaled(scale)));
}

// Each run again in the face its first character has at the scaled size
// (the same face: fontconfig chooses by the character, not by the size),
// from the scaled pen position; shaped glyphs keep their indices, which a
// face has at any size, and their places, scaled.
void RescaledCanvas::Text(int x, int baseline, const std::vector<TextRun>& runs, unsigned rgb) {
    if (m_scale == 1 || m_fonts == nullptr) return m_inner.Text(x, baseline, runs, rgb);
    m_runs.clear();
    for (const TextRun& run : runs) {
        TextRun scaled;
        scaled.chars = run.chars;
        scaled.width = Scaled(run.width);
        scaled.font = run.chars.empty() ? nullptr : m_fonts->For(run.chars.front()).font;
        for (const PlacedGlyph& g : run.glyphs) scaled.glyphs.push_back({g.index, Scaled(g.x), Scaled(g.y)});
        m_runs.push_back(std::move(scaled));
    }
    m_inner.Text(Scaled(x), Scaled(baseline), m_runs, rgb);
}

}  // namespace ui::display
