#include "app/ui/display/pixel/raster/raster_canvas.h"

#include <algorithm>
#include <cmath>

#include "app/ui/display/pixel/raster/freetype_fonts.h"

namespace ui::display {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// a * b / 255, rounded, as Xrender's compositing works it out for 8 bits.
unsigned Mul(unsigned a, unsigned b) {
    const unsigned t = a * b + 0x80;
    return (t + (t >> 8)) >> 8;
}

// The colour through a coverage of alpha, over the pixel.
std::uint32_t Over(std::uint32_t dst, unsigned rgb, unsigned alpha) {
    std::uint32_t out = kOpaque;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = Mul((rgb >> shift) & 0xFF, alpha), d = Mul((dst >> shift) & 0xFF, 255 - alpha);
        out |= std::min(255u, s + d) << shift;
    }
    return out;
}

struct Vertex {
    double x, y;
};

// The pixels of a convex polygon: those whose centres lie inside it, or
// on an edge with the inside to their right or below, as X fills. X puts
// a pixel's centre on its integer coordinates.
// Corners worked out in floating point (a wide line's) may miss a whole
// coordinate by a rounding error: what is that near counts as on it.
constexpr double kNear = 1e-7;

int CeilNear(double v) { return static_cast<int>(std::ceil(v - kNear)); }

template <class SpanFn>
void ScanConvex(const std::vector<Vertex>& v, SpanFn span) {
    if (v.size() < 3) return;
    double top = v[0].y, bottom = v[0].y;
    for (const Vertex& p : v) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    for (int y = CeilNear(top); y < bottom - kNear; ++y) {
        double left = 0, right = 0;
        bool any = false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vertex a = v[i], b = v[(i + 1) % v.size()];
            // Each edge holds its upper end and not its lower, so that a
            // row through a corner is counted once.
            const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
            if (!(y >= y0 - kNear && y < y1 - kNear)) continue;
            const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            if (!any) left = right = x;
            left = std::min(left, x);
            right = std::max(right, x);
            any = true;
        }
        if (any) span(y, CeilNear(left), CeilNear(right));
    }
}

}  // namespace

void RasterCanvas::Target(PixelBuffer buffer) {
    m_buffer = buffer;
    m_clip = {0, 0, buffer.width, buffer.height};
}

void RasterCanvas::SetClip(Rect r) { m_clip = r.Intersect({0, 0, m_buffer.width, m_buffer.height}); }

void RasterCanvas::Span(int y, int x0, int x1, unsigned rgb) {
    if (y < m_clip.top || y >= m_clip.bottom) return;
    x0 = std::max(x0, m_clip.left);
    x1 = std::min(x1, m_clip.right);
    if (x0 >= x1) return;
    std::fill(m_buffer.Row(y) + x0, m_buffer.Row(y) + x1, kOpaque | (rgb & 0xFFFFFFu));
}

void RasterCanvas::Dot(int x, int y, unsigned rgb) { Span(y, x, x + 1, rgb); }

void RasterCanvas::Fill(Rect r, unsigned rgb) {
    const Rect c = r.Intersect(m_clip);
    for (int y = c.top; y < c.bottom; ++y) Span(y, c.left, c.right, rgb);
}

void RasterCanvas::FillPolygon(std::span<const Point> corners, unsigned rgb) {
    std::vector<Vertex> v;
    for (const Point p : corners) v.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    ScanConvex(v, [this, rgb](int y, int x0, int x1) { Span(y, x0, x1, rgb); });
}

void RasterCanvas::FillDisc(Rect box, unsigned rgb) {
    // The pixels whose centres lie inside the ellipse the box holds.
    const double rx = box.Width() / 2.0, ry = box.Height() / 2.0;
    const double cx = box.left + rx, cy = box.top + ry;
    if (rx <= 0 || ry <= 0) return;
    for (int y = box.top; y < box.bottom; ++y) {
        const double dy = (y - cy) / ry;
        // The topmost point, on the edge with the inside below it, is in.
        if (dy == -1 && cx == std::floor(cx)) Dot(static_cast<int>(cx), y, rgb);
        if (dy * dy >= 1) continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        Span(y, static_cast<int>(std::ceil(cx - half)), static_cast<int>(std::ceil(cx + half)), rgb);
    }
}

void RasterCanvas::Lines(std::span<const Point> points, int width, unsigned rgb) {
    if (points.size() < 2) return;
    if (width <= 0) {
        // The thinnest line: one pixel a step along its longer axis, each
        // point drawn once.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Point a = points[i], b = points[i + 1];
            const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
            const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
            const int steps = std::max(dx, dy);
            for (int s = 0; s <= steps; ++s) {
                if (s == steps && i + 2 < points.size()) break;
                // Halves are rounded away from the line's start, as X does.
                const auto along = [steps, s](int d) { return steps == 0 ? 0 : (2 * d * s + steps) / (2 * steps); };
                Dot(a.x + sx * along(dx), a.y + sy * along(dy), rgb);
            }
        }
        return;
    }
    // Each segment a box its width across, with butt ends, and a mitre
    // where two meet.
    const double half = width / 2.0;
    const auto normal = [half](Point a, Point b) {
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        return len == 0 ? Vertex{0, 0} : Vertex{-dy / len * half, dx / len * half};
    };
    const auto fill = [this, rgb](const std::vector<Vertex>& v) {
        ScanConvex(v, [this, rgb](int y, int x0, int x1) { Span(y, x0, x1, rgb); });
    };
    const bool closed = points.front().x == points.back().x && points.front().y == points.back().y;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i], b = points[i + 1];
        const Vertex n = normal(a, b);
        fill({{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}});
    }
    for (std::size_t i = closed ? 0 : 1; i + 1 < points.size(); ++i) {
        const Point p = points[i];
        const Point before = i == 0 ? points[points.size() - 2] : points[i - 1], after = points[i + 1];
        const Vertex n1 = normal(before, p), n2 = normal(p, after);
        // The outer side is where the turn opens.
        const double cross = (p.x - before.x) * (after.y - p.y) - (p.y - before.y) * (after.x - p.x);
        const double side = cross > 0 ? -1 : 1;
        const Vertex e1{p.x + side * n1.x, p.y + side * n1.y}, e2{p.x + side * n2.x, p.y + side * n2.y};
        // The mitre's tip, where the two outer edges meet.
        const double d1x = p.x - before.x, d1y = p.y - before.y, d2x = after.x - p.x, d2y = after.y - p.y;
        const double det = d1x * d2y - d1y * d2x;
        if (det == 0) continue;
        const double t = ((e2.x - e1.x) * d2y - (e2.y - e1.y) * d2x) / det;
        const Vertex tip{e1.x + t * d1x, e1.y + t * d1y};
        fill({{static_cast<double>(p.x), static_cast<double>(p.y)}, e1, tip, e2});
    }
}

void RasterCanvas::Text(int x, int baseline, const std::vector<TextRun>& runs, unsigned rgb) {
    std::vector<PlacedMask>& placed = m_placed;
    for (const TextRun& run : runs) {
        auto* font = dynamic_cast<FreeTypeFont*>(run.font);
        if (font == nullptr) {
            x += run.width;
            continue;
        }
        placed.clear();
        const auto place = [&placed, baseline](int penX, int dy, const GlyphMask& g) {
            if (g.width > 0 && g.rows > 0) placed.push_back({penX + g.left, baseline + dy - g.top, &g});
        };
        if (run.glyphs.empty()) {
            int pen = x;
            for (const char32_t c : run.chars) {
                const std::uint32_t index = font->Index(c);
                place(pen, 0, font->Glyph(index));
                pen += font->GlyphAdvance(index);
            }
        } else {
            for (const PlacedGlyph& g : run.glyphs) place(x + g.x, g.y, font->Glyph(g.index));
        }
        Masks(placed, rgb);
        x += run.width;
    }
}

// A run's glyphs added into one mask, where they overlap too, and the
// colour put through it: as Xrender draws the glyphs of one request.
void RasterCanvas::Masks(const std::vector<PlacedMask>& placed, unsigned rgb) {
    const std::size_t count = placed.size();
    if (count == 0) return;
    Rect box{placed[0].left, placed[0].top, placed[0].left, placed[0].top};
    for (std::size_t i = 0; i < count; ++i)
        box = box.Union({placed[i].left, placed[i].top, placed[i].left + placed[i].glyph->width,
                         placed[i].top + placed[i].glyph->rows});
    const Rect c = box.Intersect(m_clip);
    if (c.Empty()) return;
    const int w = c.Width();
    m_mask.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(c.Height()), 0);
    for (std::size_t i = 0; i < count; ++i) {
        const PlacedMask& p = placed[i];
        const GlyphMask& g = *p.glyph;
        const Rect gc = Rect{p.left, p.top, p.left + g.width, p.top + g.rows}.Intersect(c);
        for (int y = gc.top; y < gc.bottom; ++y) {
            const unsigned char* from =
                g.alpha.data() + static_cast<std::size_t>(y - p.top) * static_cast<std::size_t>(g.width);
            unsigned char* to = m_mask.data() + static_cast<std::size_t>(y - c.top) * static_cast<std::size_t>(w);
            for (int x = gc.left; x < gc.right; ++x)
                to[x - c.left] = static_cast<unsigned char>(std::min(255, to[x - c.left] + from[x - p.left]));
        }
    }
    for (int y = c.top; y < c.bottom; ++y) {
        std::uint32_t* row = m_buffer.Row(y);
        const unsigned char* alpha = m_mask.data() + static_cast<std::size_t>(y - c.top) * static_cast<std::size_t>(w);
        for (int x = c.left; x < c.right; ++x) {
            const unsigned a = alpha[x - c.left];
            if (a == 0xFF) row[x] = kOpaque | (rgb & 0xFFFFFFu);
            else if (a != 0) row[x] = Over(row[x], rgb, a);
        }
    }
}

void RasterCanvas::Image(Point at, const IconImage& image, int scale) {
    auto it = m_icons.find({&image, scale});
    if (it == m_icons.end()) it = m_icons.emplace(std::pair(&image, scale), ScaleIcon(image, scale)).first;
    const ScaledIcon& icon = it->second;
    const Rect c = Rect{at.x, at.y, at.x + icon.width, at.y + icon.height}.Intersect(m_clip);
    for (int y = c.top; y < c.bottom; ++y) {
        std::uint32_t* row = m_buffer.Row(y);
        for (int x = c.left; x < c.right; ++x)
            if (icon.Opaque(x - at.x, y - at.y)) row[x] = kOpaque | icon.Rgb(x - at.x, y - at.y);
    }
}

}  // namespace ui::display
