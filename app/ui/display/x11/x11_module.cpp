// The entry of the X11 module: the one symbol the factory looks up. The
// reason for a refusal comes back as text, the module's C++ runtime being
// its own.
#include <cstddef>
#include <cstdio>
#include <string>

#include "app/ui/display/x11/open_x11.h"

extern "C" __attribute__((visibility("default"))) ui::display::Driver* QuoltOpenX11Driver(char* whyNot,
                                                                                        std::size_t size) {
    std::string why;
    auto driver = ui::display::OpenX11Driver(why);
    if (driver == nullptr) std::snprintf(whyNot, size, "%s", why.c_str());
    return driver.release();
}
