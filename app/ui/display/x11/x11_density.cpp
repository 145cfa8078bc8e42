#include "app/ui/display/x11/x11_density.h"

#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ui::display {

namespace {

// The Xft.dpi resource, or 0 when it is not set or not a sane number.
int ResourceDpi(Display* dpy) {
    const char* resources = XResourceManagerString(dpy);
    if (resources == nullptr) return 0;
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    if (db == nullptr) return 0;
    int dpi = 0;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) == True && value.addr != nullptr &&
        type != nullptr && std::strcmp(type, "String") == 0) {
        const std::string text(value.addr, value.size > 0 ? value.size - 1 : 0);
        char* end = nullptr;
        const double parsed = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && parsed >= 24 && parsed <= 2400) dpi = static_cast<int>(std::lround(parsed));
    }
    XrmDestroyDatabase(db);
    return dpi;
}

}  // namespace

int ScreenDpi(Display* dpy, int screen) {
    if (const int dpi = ResourceDpi(dpy); dpi > 0) return dpi;
    const int mm = DisplayWidthMM(dpy, screen);
    if (mm > 0) {
        const long dpi = std::lround(DisplayWidth(dpy, screen) * 25.4 / mm);
        // A server that makes up its size can make up nonsense.
        if (dpi >= 24 && dpi <= 2400) return static_cast<int>(dpi);
    }
    return kClassicDpi;
}

}  // namespace ui::display
