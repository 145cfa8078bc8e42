// How dense the screen is, and what the dialog font and the classic look's
// pixels become on it.
#pragma once

#include <X11/Xlib.h>

namespace ui::display {

// Dots per inch as the desktop states them in the Xft.dpi resource, else as
// the screen's physical size gives them, else 96.
int ScreenDpi(Display* dpy, int screen);

// Device pixels per pixel of the look drawn for 96 dpi: a whole number, so
// that icons, edges and lines stay sharp (1 at 96 dpi, 2 at 192).
int LookScale(int dpi);

// The dialog font's size in pixels: 13 at 96 dpi.
int FontPixels(int dpi);

}  // namespace ui::display
