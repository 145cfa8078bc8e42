#include "app/ui/display/x11/x11_colours.h"

namespace ui::display {

namespace {

// Where a channel's mask sits: its lowest bit and how many bits it has.
X11Colours::Field FieldOf(unsigned long mask) {
    X11Colours::Field f;
    f.mask = mask;
    if (mask == 0) return f;
    while (((mask >> f.shift) & 1) == 0) ++f.shift;
    while (((mask >> (f.shift + f.bits)) & 1) != 0) ++f.bits;
    return f;
}

// An 8-bit channel value placed in the bits of its mask, scaled to their number.
unsigned long Place(unsigned value, const X11Colours::Field& f) {
    if (f.mask == 0) return 0;
    const unsigned long scaled =
        f.bits >= 8 ? static_cast<unsigned long>(value) << (f.bits - 8) : value >> (8 - f.bits);
    return (scaled << f.shift) & f.mask;
}

unsigned Channel(unsigned rgb, int index) { return (rgb >> (16 - 8 * index)) & 0xFF; }

}  // namespace

X11Colours::X11Colours(Display* dpy, int screen) : m_dpy(dpy), m_colormap(DefaultColormap(dpy, screen)) {
    const Visual* v = DefaultVisual(dpy, screen);
    m_trueColour = v->c_class == TrueColor;
    m_fields[0] = FieldOf(v->red_mask);
    m_fields[1] = FieldOf(v->green_mask);
    m_fields[2] = FieldOf(v->blue_mask);
}

unsigned long X11Colours::Pixel(unsigned rgb) {
    if (m_trueColour) {
        unsigned long pixel = 0;
        for (int i = 0; i < 3; ++i) pixel |= Place(Channel(rgb, i), m_fields[i]);
        return pixel;
    }
    const auto it = m_allocated.find(rgb);
    if (it != m_allocated.end()) return it->second;
    XColor c{};
    c.red = static_cast<unsigned short>(Channel(rgb, 0) * 257);
    c.green = static_cast<unsigned short>(Channel(rgb, 1) * 257);
    c.blue = static_cast<unsigned short>(Channel(rgb, 2) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    // A full colour map leaves black: still drawn, if not in this colour.
    if (XAllocColor(m_dpy, m_colormap, &c) == 0) c.pixel = 0;
    m_allocated.emplace(rgb, c.pixel);
    return c.pixel;
}

XftColor X11Colours::Text(unsigned rgb) {
    XftColor c{};
    c.pixel = Pixel(rgb);
    c.color.red = static_cast<unsigned short>(Channel(rgb, 0) * 257);
    c.color.green = static_cast<unsigned short>(Channel(rgb, 1) * 257);
    c.color.blue = static_cast<unsigned short>(Channel(rgb, 2) * 257);
    c.color.alpha = 0xFFFF;
    return c;
}

}  // namespace ui::display
