// The floor under an Xlib + Xft dialog's start-up: a window of the lookup
// dialog's size with one line of Xft text, drawn on Expose; any key ends it.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <cstring>

int main() {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) return 1;
    const int screen = DefaultScreen(dpy);
    XftFont* font = XftFontOpenName(dpy, screen, "sans-serif:pixelsize=13");
    if (font == nullptr) return 1;
    const Window win = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), 0, 0, 410, 368, 0, 0,
                                           WhitePixel(dpy, screen));
    XStoreName(dpy, win, "Floor");
    XSelectInput(dpy, win, ExposureMask | KeyPressMask);
    XMapWindow(dpy, win);
    XftDraw* draw = XftDrawCreate(dpy, win, DefaultVisual(dpy, screen), DefaultColormap(dpy, screen));
    XRenderColor black{0, 0, 0, 0xFFFF};
    XftColor colour;
    XftColorAllocValue(dpy, DefaultVisual(dpy, screen), DefaultColormap(dpy, screen), &black, &colour);
    const char* text = "Name or Address:";
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == KeyPress) break;
        if (ev.type == Expose && ev.xexpose.count == 0)
            XftDrawStringUtf8(draw, &colour, font, 10, 10 + font->ascent, reinterpret_cast<const FcChar8*>(text),
                              static_cast<int>(std::strlen(text)));
    }
    XftDrawDestroy(draw);
    XftFontClose(dpy, font);
    XCloseDisplay(dpy);
    return 0;
}
