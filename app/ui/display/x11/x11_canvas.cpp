#include "app/ui/display/x11/x11_canvas.h"

#include <algorithm>
#include <vector>

#include "app/ui/display/x11/x11_fonts.h"

namespace ui::display {

namespace {

std::vector<XPoint> ToX(std::span<const Point> points) {
    std::vector<XPoint> out;
    out.reserve(points.size());
    for (const Point p : points) out.push_back({static_cast<short>(p.x), static_cast<short>(p.y)});
    return out;
}

}  // namespace

X11Canvas::X11Canvas(Display* dpy, int screen, X11Colours& colours)
    : m_dpy(dpy), m_screen(screen), m_colours(colours), m_gc(XCreateGC(dpy, RootWindow(dpy, screen), 0, nullptr)) {}

X11Canvas::~X11Canvas() {
    for (auto& [key, pixmaps] : m_icons) FreeIconPixmaps(m_dpy, pixmaps);
    XFreeGC(m_dpy, m_gc);
}

void X11Canvas::Target(Drawable target, XftDraw* draw) {
    m_target = target;
    m_draw = draw;
}

void X11Canvas::Done() {
    if (m_draw != nullptr) XftDrawSetClip(m_draw, nullptr);
    XSetClipMask(m_dpy, m_gc, None);
    m_target = 0;
    m_draw = nullptr;
}

void X11Canvas::SetClip(Rect c) {
    m_clip = c;
    XRectangle x{static_cast<short>(c.left), static_cast<short>(c.top), static_cast<unsigned short>(c.Width()),
                 static_cast<unsigned short>(c.Height())};
    if (m_draw != nullptr) XftDrawSetClipRectangles(m_draw, 0, 0, &x, 1);
    XSetClipRectangles(m_dpy, m_gc, 0, 0, &x, 1, Unsorted);
}

void X11Canvas::Fill(Rect r, unsigned rgb) {
    XSetForeground(m_dpy, m_gc, m_colours.Pixel(rgb));
    XFillRectangle(m_dpy, m_target, m_gc, r.left, r.top, static_cast<unsigned>(r.Width()),
                   static_cast<unsigned>(r.Height()));
}

void X11Canvas::FillPolygon(std::span<const Point> corners, unsigned rgb) {
    XSetForeground(m_dpy, m_gc, m_colours.Pixel(rgb));
    std::vector<XPoint> points = ToX(corners);
    XFillPolygon(m_dpy, m_target, m_gc, points.data(), static_cast<int>(points.size()), Convex, CoordModeOrigin);
}

void X11Canvas::FillDisc(Rect box, unsigned rgb) {
    XSetForeground(m_dpy, m_gc, m_colours.Pixel(rgb));
    XFillArc(m_dpy, m_target, m_gc, box.left, box.top, static_cast<unsigned>(box.Width()),
             static_cast<unsigned>(box.Height()), 0, 360 * 64);
}

void X11Canvas::Lines(std::span<const Point> points, int width, unsigned rgb) {
    XSetForeground(m_dpy, m_gc, m_colours.Pixel(rgb));
    XSetLineAttributes(m_dpy, m_gc, static_cast<unsigned>(width), LineSolid, CapButt, JoinMiter);
    std::vector<XPoint> xpoints = ToX(points);
    XDrawLines(m_dpy, m_target, m_gc, xpoints.data(), static_cast<int>(xpoints.size()), CoordModeOrigin);
    XSetLineAttributes(m_dpy, m_gc, 0, LineSolid, CapButt, JoinMiter);
}

void X11Canvas::Text(int x, int y, const std::vector<TextRun>& runs, unsigned rgb) {
    if (m_draw == nullptr) return;
    const XftColor colour = m_colours.Text(rgb);
    std::vector<XftGlyphSpec> specs;
    for (const TextRun& run : runs) {
        XftFont* font = static_cast<X11Font*>(run.font)->Xft();
        if (run.glyphs.empty()) {
            static_assert(sizeof(FcChar32) == sizeof(char32_t));
            XftDrawString32(m_draw, &colour, font, x, y, reinterpret_cast<const FcChar32*>(run.chars.data()),
                            static_cast<int>(run.chars.size()));
        } else {
            specs.clear();
            for (const PlacedGlyph& g : run.glyphs)
                specs.push_back({g.index, static_cast<short>(x + g.x), static_cast<short>(y + g.y)});
            XftDrawGlyphSpec(m_draw, &colour, font, specs.data(), static_cast<int>(specs.size()));
        }
        x += run.width;
    }
}

void X11Canvas::Image(Point at, const IconImage& img, int scale) {
    // Put up once, then copied through its mask on every paint.
    auto it = m_icons.find({&img, scale});
    if (it == m_icons.end())
        it = m_icons.emplace(std::pair(&img, scale), PutIconImage(m_dpy, m_screen, m_colours, img, scale)).first;
    const IconPixmaps& pixmaps = it->second;
    if (pixmaps.image == 0) return;
    XSetClipMask(m_dpy, m_gc, pixmaps.mask);
    XSetClipOrigin(m_dpy, m_gc, at.x, at.y);
    XCopyArea(m_dpy, pixmaps.image, m_target, m_gc, 0, 0, static_cast<unsigned>(img.width * scale),
              static_cast<unsigned>(img.height * scale), at.x, at.y);
    // The mask took the place of the clip (an icon is drawn whole, the same
    // pixels a paint of all of it would draw): the rest is clipped again.
    XSetClipOrigin(m_dpy, m_gc, 0, 0);
    SetClip(m_clip);
}

}  // namespace ui::display
