#include "app/ui/display/x11/x11_icon_pixmaps.h"

#include <X11/Xutil.h>

#include <cstdlib>

#include "app/ui/display/pixel/icon_scaling.h"

namespace ui::display {

namespace {

// Puts a client-side image into a new pixmap of its depth with one request
// (Xlib splits it only past the request size, far above an icon's).
Pixmap Put(Display* dpy, int screen, XImage* image) {
    const Pixmap target = XCreatePixmap(dpy, RootWindow(dpy, screen), static_cast<unsigned>(image->width),
                                        static_cast<unsigned>(image->height), static_cast<unsigned>(image->depth));
    // A bitmap is put in the GC's foreground where it holds 1 and its
    // background where 0: as it is, not inverted by the defaults (0 and 1).
    XGCValues values{};
    values.foreground = 1;
    values.background = 0;
    GC gc = XCreateGC(dpy, target, image->format == XYBitmap ? GCForeground | GCBackground : 0, &values);
    XPutImage(dpy, target, gc, image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
              static_cast<unsigned>(image->height));
    XFreeGC(dpy, gc);
    return target;
}

XImage* NewImage(Display* dpy, int screen, int depth, int format, int width, int height) {
    Visual* visual = DefaultVisual(dpy, screen);
    XImage* image = XCreateImage(dpy, visual, static_cast<unsigned>(depth), format, 0, nullptr,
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
    XImage* pixels = NewImage(dpy, screen, DefaultDepth(dpy, screen), ZPixmap, icon.width, icon.height);
    XImage* mask = NewImage(dpy, screen, 1, XYBitmap, icon.width, icon.height);
    if (pixels != nullptr && mask != nullptr) {
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x) {
                const bool opaque = icon.Opaque(x, y);
                XPutPixel(mask, x, y, opaque ? 1 : 0);
                if (opaque) XPutPixel(pixels, x, y, colours.Pixel(icon.Rgb(x, y)));
            }
        out.image = Put(dpy, screen, pixels);
        out.mask = Put(dpy, screen, mask);
    }
    if (pixels != nullptr) XDestroyImage(pixels);
    if (mask != nullptr) XDestroyImage(mask);
    return out;
}

void FreeIconPixmaps(Display* dpy, IconPixmaps& pixmaps) {
    if (pixmaps.image != 0) XFreePixmap(dpy, pixmaps.image);
    if (pixmaps.mask != 0) XFreePixmap(dpy, pixmaps.mask);
    pixmaps = {};
}

}  // namespace ui::display
