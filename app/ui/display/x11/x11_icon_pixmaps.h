// An icon image as a pixmap, put up as one image, and its one-bit mask.
#pragma once

#include <X11/Xlib.h>

#include "app/ui/display/icon_image.h"
#include "app/ui/display/x11/x11_colours.h"

namespace ui::display {

struct IconPixmaps {
    Pixmap image = 0;
    Pixmap mask = 0;  // 1 where the icon is opaque
};

// Each of the image's pixels becomes a square of scale by scale.
IconPixmaps PutIconImage(Display* dpy, int screen, X11Colours& colours, const IconImage& img, int scale = 1);
void FreeIconPixmaps(Display* dpy, IconPixmaps& pixmaps);

}  // namespace ui::display
