// How dense the X screen is; what that density makes of the font and the
// look is the pixel drivers' shared arithmetic.
#pragma once

#include <X11/Xlib.h>

#include "app/ui/display/pixel/density.h"

namespace ui::display {

// Dots per inch as the desktop states them in the Xft.dpi resource, else as
// the screen's physical size gives them, else 96.
int ScreenDpi(Display* dpy, int screen);

}  // namespace ui::display
