// The pixel painter's canvas on X11: Xlib fills and lines with one GC, Xft
// text, icons put up once as a pixmap and its mask.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <map>
#include <utility>

#include "app/ui/display/pixel/canvas.h"
#include "app/ui/display/x11/x11_colours.h"
#include "app/ui/display/x11/x11_icon_pixmaps.h"

namespace ui::display {

class X11Canvas final : public Canvas {
public:
    X11Canvas(Display* dpy, int screen, X11Colours& colours);
    ~X11Canvas();
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    // Where the next operations draw; draw is null where no text is drawn
    // (on a window itself, for the caret).
    void Target(Drawable target, XftDraw* draw);
    // Lets go of the target and its clip.
    void Done();

    void SetClip(Rect r) override;
    void Fill(Rect r, unsigned rgb) override;
    void FillPolygon(std::span<const Point> corners, unsigned rgb) override;
    void FillDisc(Rect box, unsigned rgb) override;
    void Lines(std::span<const Point> points, int width, unsigned rgb) override;
    void Text(int x, int baseline, const std::vector<TextRun>& runs, unsigned rgb) override;
    void Image(Point at, const IconImage& image, int scale) override;

private:
    Display* m_dpy;
    int m_screen;
    X11Colours& m_colours;
    GC m_gc;
    Drawable m_target = 0;
    XftDraw* m_draw = nullptr;
    Rect m_clip;
    std::map<std::pair<const IconImage*, int>, IconPixmaps> m_icons;
};

}  // namespace ui::display
