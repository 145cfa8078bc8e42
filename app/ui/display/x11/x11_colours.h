// Pixel values for 0xRRGGBB colours. On a TrueColor visual they are worked
// out from its masks with no request at all; on any other each colour is
// allocated once in the default colour map, a round trip each.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <map>

namespace ui::display {

class X11Colours {
public:
    X11Colours(Display* dpy, int screen);
    X11Colours(const X11Colours&) = delete;
    X11Colours& operator=(const X11Colours&) = delete;

    // Where a TrueColor visual keeps one channel, worked out once.
    struct Field {
        unsigned long mask = 0;
        int shift = 0, bits = 0;
    };

    unsigned long Pixel(unsigned rgb);
    // The same colour for Xft text.
    XftColor Text(unsigned rgb);

private:
    Display* m_dpy;
    Colormap m_colormap;
    bool m_trueColour;
    Field m_fields[3];  // red, green, blue
    std::map<unsigned, unsigned long> m_allocated;
};

}  // namespace ui::display
