// The entry of the X11 module: the one symbol the factory looks up.
#include "app/ui/display/x11/open_x11.h"

extern "C" __attribute__((visibility("default"))) ui::display::Driver* QuoltOpenX11Driver() {
    return ui::display::OpenX11Driver().release();
}
