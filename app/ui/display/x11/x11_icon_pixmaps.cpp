#include "app/ui/display/x11/x11_icon_pixmaps.h"

#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

#include "app/ui/display/pixel/icon_scaling.h"
#include "app/ui/display/x11/x11_bitmap.h"

namespace ui::display {

namespace {

// Puts a client-side image into a new pixmap of its depth with one request
// (Xlib splits it only past the request size, far above an icon's).
Pixmap Put(Display* dpy, int screen, XImage* image) {
    const Pixmap target = XCreatePixmap(dpy, RootWindow(dpy, screen), static_cast<unsigned>(image->width),
                                        static_cast<unsigned>(image->height), static_cast<unsigned>(image->depth));
    GC gc = XCreateGC(dpy, target, 0, nullptr);
    XPutImage(dpy, target, gc, image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
              static_cast<unsigned>(image->height));
    XFreeGC(dpy, gc);
    return target;
}

// The mask drawn, not put: cleared, then each row's runs of opaque pixels
// filled in one request. A put bitmap would go to libXcursor as a new one
// does (see NewBitmap).
Pixmap MaskOf(Display* dpy, int screen, const ScaledIcon& icon) {
    const Pixmap mask = NewBitmap(dpy, RootWindow(dpy, screen), static_cast<unsigned>(icon.width),
                                  static_cast<unsigned>(icon.height));
    std::vector<XRectangle> runs;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width;) {
            if (!icon.Opaque(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < icon.width && icon.Opaque(x, y)) ++x;
            runs.push_back(
                {static_cast<short>(start), static_cast<short>(y), static_cast<unsigned short>(x - start), 1});
        }
    XGCValues values{};
    values.foreground = 0;
    GC gc = XCreateGC(dpy, mask, GCForeground, &values);
    XFillRectangle(dpy, mask, gc, 0, 0, static_cast<unsigned>(icon.width), static_cast<unsigned>(icon.height));
    XSetForeground(dpy, gc, 1);
    XFillRectangles(dpy, mask, gc, runs.data(), static_cast<int>(runs.size()));
    XFreeGC(dpy, gc);
    return mask;
}

// A picture of the screen's own depth, its pixels zeroed.
XImage* NewImage(Display* dpy, int screen, int width, int height) {
    Visual* visual = DefaultVisual(dpy, screen);
    XImage* image = XCreateImage(dpy, visual, static_cast<unsigned>(DefaultDepth(dpy, screen)), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (image == nullptr) return nullptr;
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line) *
                                                     static_cast<std::size_t>(height),
                                                 1));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

}  // namespace

IconPixmaps PutIconImage(Display* dpy, int screen, X11Colours& colours, const IconImage& img, int scale) {
    IconPixmaps out;
    const ScaledIcon icon = ScaleIcon(img, scale);
    XImage* pixels = NewImage(dpy, screen, icon.width, icon.height);
    if (pixels == nullptr) return out;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            if (icon.Opaque(x, y)) XPutPixel(pixels, x, y, colours.Pixel(icon.Rgb(x, y)));
    out.image = Put(dpy, screen, pixels);
    out.mask = MaskOf(dpy, screen, icon);
    XDestroyImage(pixels);
    return out;
}

void FreeIconPixmaps(Display* dpy, IconPixmaps& pixmaps) {
    if (pixmaps.image != 0) XFreePixmap(dpy, pixmaps.image);
    if (pixmaps.mask != 0) XFreePixmap(dpy, pixmaps.mask);
    pixmaps = {};
}

}  // namespace ui::display
