#include "app/ui/display/x11/x11_colours.h"

namespace ui::display {

namespace {

// An 8-bit channel value placed in the bits of its mask, scaled to their number.
unsigned long Place(unsigned value, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    int bits = 0;
    while (((mask >> (shift + bits)) & 1) != 0) ++bits;
    const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

unsigned Channel(unsigned rgb, int index) { return (rgb >> (16 - 8 * index)) & 0xFF; }

}  // namespace

X11Colours::X11Colours(Display* dpy, int screen) : m_dpy(dpy), m_colormap(DefaultColormap(dpy, screen)) {
    const Visual* v = DefaultVisual(dpy, screen);
    m_trueColour = v->c_class == TrueColor;
    m_masks[0] = v->red_mask;
    m_masks[1] = v->green_mask;
    m_masks[2] = v->blue_mask;
}

unsigned long X11Colours::Pixel(unsigned rgb) {
    if (m_trueColour) {
        unsigned long pixel = 0;
        for (int i = 0; i < 3; ++i) pixel |= Place(Channel(rgb, i), m_masks[i]);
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
