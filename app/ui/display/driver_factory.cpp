#include "app/ui/display/driver_factory.h"

#include "app/ui/display/tty/tty_driver.h"
#ifdef QUOLT_HAVE_X11
#include "app/ui/display/x11/open_x11.h"
#endif

namespace ui::display {

std::unique_ptr<Driver> CreateDriver(std::string& whyNot) {
#ifdef QUOLT_HAVE_X11
    if (auto x11 = OpenX11Driver()) return x11;
#endif
    return TtyDriver::Open(whyNot);
}

}  // namespace ui::display
