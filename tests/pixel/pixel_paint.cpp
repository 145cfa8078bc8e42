// Paints one scene of every kind of primitive through the pixel painter,
// either onto the memory-buffer canvas with FreeType's glyphs or onto an
// X11 pixmap with Xft's, and writes what it painted as a binary PPM: the
// two are compared with each other and with a recorded reference.
// Usage: quolt_pixel_paint raster|x11 SCALE OUT.ppm
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/display/icon_image.h"
#include "app/ui/display/pixel/pixel_look.h"
#include "app/ui/display/pixel/pixel_painter.h"
#include "app/ui/display/pixel/raster/freetype_fonts.h"
#include "app/ui/display/pixel/raster/raster_canvas.h"
#include "app/ui/display/x11/x11_canvas.h"
#include "app/ui/display/x11/x11_colours.h"
#include "app/ui/display/x11/x11_fonts.h"

namespace ui::display {
namespace {

class SceneLook final : public PixelLook {
public:
    using PixelLook::PixelLook;
    FramePart FramePartAt(Rect, Rect, bool, Point) const override { return FramePart::Client; }
    Rect IconicExtent(Rect icon, std::string_view) const override { return icon; }
};

constexpr int kWidth = 300, kHeight = 250;  // in look pixels

// A small icon with a hole: its transparent pixels keep the face.
constexpr std::uint32_t kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr char kIconRows[] =
    "..0000.."
    ".09999C."
    "09AA..C0"
    "09A..BC0"
    "09..BBC0"
    "09.EBBC0"
    ".0DDDD0."
    "..0000..";
const IconResource kIcon{{8, 8, kIconRows, kPalette}, {8, 8, kIconRows, kPalette}, nullptr, 0, 0};

void Paint(PixelPainter& p, const PixelLook& look) {
    const auto R = [&look](int l, int t, int r, int b) { return Rect{look.Px(l), look.Px(t), look.Px(r), look.Px(b)}; };
    p.Face(R(0, 0, kWidth, kHeight));
    p.GroupFrame(R(4, 2, 296, 60), "&Host name");
    EditLook edit;
    edit.text = "example.org";
    edit.selStart = 2;
    edit.selEnd = 7;
    edit.focused = true;
    p.EditField(R(12, 20, 170, 42), edit);
    EditLook readOnly;
    readOnly.text = "10.0.0.1";
    readOnly.readOnly = true;
    p.EditField(R(12, 44, 170, 56), readOnly);
    ButtonLook def;
    def.isDefault = true;
    def.focused = true;
    p.PushButton(R(180, 18, 250, 41), "&Resolve", def);
    ButtonLook pressed;
    pressed.pressed = true;
    p.PushButton(R(180, 42, 250, 58), "Cancel", pressed);
    ButtonLook grey;
    grey.enabled = false;
    p.PushButton(R(252, 18, 294, 41), "&Off", grey);
    ListLook list;
    list.items = {"alpha.example", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D world", "gamma \xE5\x90\x8D\xE5\x89\x8D",
                  "delta", "more"};
    list.selected = 1;
    list.focused = true;
    list.moreBelow = true;
    p.ListBox(R(4, 64, 150, 124), list);
    ListLook marked;
    marked.items = {"one", "two"};
    marked.focused = true;
    marked.focusMark = 0;
    p.ListBox(R(154, 64, 230, 104), marked);
    p.MarkIcon(R(236, 64, 268, 96), IconMark::Information);
    p.MarkIcon(R(236, 100, 268, 132), IconMark::Exclamation);
    p.Icon({look.Px(274), look.Px(64)}, &kIcon);
    TextLook text;
    p.Text(R(4, 128, 230, 144), "Hello \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D 123 &x", text);
    TextLook wrapped;
    wrapped.wrap = true;
    wrapped.align = Align::Center;
    p.Text(R(4, 146, 140, 194), "A centred text that is wrapped at its blanks", wrapped);
    TextLook right;
    right.align = Align::Right;
    right.enabled = false;
    p.Text(R(4, 196, 140, 210), "Grey, on the right", right);
    MenuLook menu;
    menu.items = {"&Restore", "", "&Close", "Grey"};
    menu.grayed = {false, false, false, true};
    menu.highlighted = 2;
    const Size size = look.MenuSize(menu.items);
    p.Menu({look.Px(150), look.Px(148), look.Px(150) + size.cx, look.Px(148) + size.cy}, menu);
    // Focus marks of either parity each way, where the dots turn corners
    // at every phase.
    ButtonLook small;
    small.focused = true;
    int left = 4;
    for (const Size s : {Size{10, 10}, Size{11, 12}, Size{13, 11}, Size{16, 9}, Size{9, 17}, Size{12, 8}}) {
        p.PushButton(R(left, 222, left + s.cx, 222 + s.cy), "", small);
        left += s.cx + 2;
    }
    p.Caret({look.Px(100), look.Px(24)});
}

bool WritePpm(const char* path, int width, int height, const std::vector<std::uint32_t>& xrgb) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (const std::uint32_t p : xrgb) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

int Raster(int scale, const char* out) {
    std::unique_ptr<FontSet> fonts = OpenFreeTypeFonts(13 * scale);
    if (fonts == nullptr) {
        std::fprintf(stderr, "no font can be opened\n");
        return 1;
    }
    SceneLook look(*fonts, scale, [] { return FrameMetrics{0, 0, 0, 0}; });
    const int width = look.Px(kWidth), height = look.Px(kHeight);
    // Rows a little longer than the picture, as a buffer's stride may be.
    const int strideWords = width + 3;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(strideWords) * static_cast<std::size_t>(height),
                                      0x12345678);
    RasterCanvas canvas;
    canvas.Target({pixels.data(), width, height, strideWords * 4});
    PixelPainter painter(canvas, *fonts, look);
    painter.Begin({0, 0, width, height});
    Paint(painter, look);
    painter.End();
    std::vector<std::uint32_t> picture;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * strideWords + x)];
            if ((p >> 24) != 0xFF) {
                std::fprintf(stderr, "pixel %d,%d left unpainted or not opaque: %08x\n", x, y, p);
                return 1;
            }
            picture.push_back(p);
        }
    return WritePpm(out, width, height, picture) ? 0 : 1;
}

int X11(int scale, const char* out) {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const int screen = DefaultScreen(dpy);
    int status = 1;
    {
        std::unique_ptr<FontSet> fonts = OpenX11Fonts(dpy, screen, 13 * scale);
        if (fonts == nullptr) {
            std::fprintf(stderr, "no font can be opened\n");
            return 1;
        }
        X11Colours colours(dpy, screen);
        SceneLook look(*fonts, scale, [] { return FrameMetrics{0, 0, 0, 0}; });
        const int width = look.Px(kWidth), height = look.Px(kHeight);
        const Pixmap target = XCreatePixmap(dpy, RootWindow(dpy, screen), static_cast<unsigned>(width),
                                            static_cast<unsigned>(height),
                                            static_cast<unsigned>(DefaultDepth(dpy, screen)));
        XftDraw* draw = XftDrawCreate(dpy, target, DefaultVisual(dpy, screen), DefaultColormap(dpy, screen));
        {
            X11Canvas canvas(dpy, screen, colours);
            canvas.Target(target, draw);
            PixelPainter painter(canvas, *fonts, look);
            painter.Begin({0, 0, width, height});
            Paint(painter, look);
            painter.End();
            canvas.Done();
        }
        XImage* image = XGetImage(dpy, target, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (image != nullptr) {
            std::vector<std::uint32_t> picture;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) picture.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
            XDestroyImage(image);
            status = WritePpm(out, width, height, picture) ? 0 : 1;
        }
        XftDrawDestroy(draw);
        XFreePixmap(dpy, target);
    }
    XCloseDisplay(dpy);
    return status;
}

}  // namespace
}  // namespace ui::display

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "raster") != 0 && std::strcmp(argv[1], "x11") != 0)) {
        std::fprintf(stderr, "usage: %s raster|x11 SCALE OUT.ppm\n", argv[0]);
        return 2;
    }
    const int scale = std::atoi(argv[2]);
    if (scale < 1 || scale > 4) return 2;
    return std::strcmp(argv[1], "raster") == 0 ? ui::display::Raster(scale, argv[3]) : ui::display::X11(scale, argv[3]);
}
