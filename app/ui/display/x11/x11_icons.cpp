// A window's icon, in both forms window managers read: _NET_WM_ICON and the
// older pixmap and mask of WM_HINTS.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

#include "app/ui/display/icon_image.h"
#include "app/ui/display/x11/x11_driver.h"

namespace ui::display {

void X11Driver::SetIcon(TopWindow& w, const IconResource& icon) {
    // _NET_WM_ICON: both sizes, ARGB, one long per pixel.
    std::vector<long> data;
    for (const IconImage* img : {&icon.large, &icon.small}) {
        data.push_back(img->width);
        data.push_back(img->height);
        for (int i = 0; i < img->width * img->height; ++i) {
            data.push_back(img->Transparent(i) ? 0 : static_cast<long>(0xFF000000u | img->Colour(i)));
        }
    }
    XChangeProperty(m_dpy, w.xid, m_netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (w.iconPixmap == 0) SetIconHints(w, icon.large);
}

void X11Driver::SetIconHints(TopWindow& w, const IconImage& img) {
    const unsigned width = static_cast<unsigned>(img.width), height = static_cast<unsigned>(img.height);
    w.iconPixmap = XCreatePixmap(m_dpy, w.xid, width, height, static_cast<unsigned>(DefaultDepth(m_dpy, m_screen)));
    w.iconMask = XCreatePixmap(m_dpy, w.xid, width, height, 1);
    GC gc = XCreateGC(m_dpy, w.iconPixmap, 0, nullptr);
    GC maskGc = XCreateGC(m_dpy, w.iconMask, 0, nullptr);
    // Each of the 16 colours is allocated once: every allocation is a round trip.
    unsigned long pixels[16];
    for (int i = 0; i < 16; ++i) {
        const unsigned rgb = img.palette[i];
        XColor colour{};
        colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
        colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
        colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
        XAllocColor(m_dpy, DefaultColormap(m_dpy, m_screen), &colour);
        pixels[i] = colour.pixel;
    }
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int pixel = y * img.width + x;
            XSetForeground(m_dpy, maskGc, img.Transparent(pixel) ? 0 : 1);
            XDrawPoint(m_dpy, w.iconMask, maskGc, x, y);
            if (img.Transparent(pixel)) continue;
            XSetForeground(m_dpy, gc, pixels[img.Index(pixel)]);
            XDrawPoint(m_dpy, w.iconPixmap, gc, x, y);
        }
    XFreeGC(m_dpy, gc);
    XFreeGC(m_dpy, maskGc);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint | IconPixmapHint | IconMaskHint;
    hints->input = True;
    hints->initial_state = NormalState;
    hints->icon_pixmap = w.iconPixmap;
    hints->icon_mask = w.iconMask;
    XSetWMHints(m_dpy, w.xid, hints);
    XFree(hints);
}

}  // namespace ui::display
