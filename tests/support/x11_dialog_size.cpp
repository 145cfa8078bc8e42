// Prints the client size, in pixels, that a template of the given dialog
// units gets from the X11 driver's font: what the X11 test expects to see.
// Usage: quolt_x11_dialog_size CX CY
#include <cstdio>
#include <cstdlib>

#include "app/ui/display/x11/open_x11.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    auto driver = ui::display::OpenX11Driver();
    if (!driver) return 1;
    const auto u = driver->DialogBaseUnits("MS Sans Serif", 8);
    const int cx = std::atoi(argv[1]), cy = std::atoi(argv[2]);
    std::printf("%dx%d\n", (cx * u.xNum + u.xDen - 1) / u.xDen, (cy * u.yNum + u.yDen - 1) / u.yDen);
    return 0;
}
