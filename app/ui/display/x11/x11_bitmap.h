// A new bitmap (a pixmap of depth 1) that Xlib keeps to itself.
#pragma once

#include <X11/Xlib.h>

namespace ui::display {

// As XCreatePixmap(dpy, d, width, height, 1), except that Xlib does not
// hand the bitmap to libXcursor, in case it becomes a cursor: for that it
// loads libXcursor and libXfixes at the first bitmap, a tenth of a
// megabyte that a program without cursors of its own never uses.
Pixmap NewBitmap(Display* dpy, Drawable d, unsigned width, unsigned height);

}  // namespace ui::display
