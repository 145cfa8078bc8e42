// The entry of the Wayland module: the one symbol the factory looks up. The
// reason for a refusal comes back as text, the module's C++ runtime being
// its own.
#include <cstddef>
#include <cstdio>
#include <string>

#include "app/ui/display/wayland/open_wayland.h"

extern "C" __attribute__((visibility("default"))) ui::display::Driver* QuoltOpenWaylandDriver(char* whyNot,
                                                                                            std::size_t size) {
    std::string why;
    auto driver = ui::display::OpenWaylandDriver(why);
    if (driver == nullptr) std::snprintf(whyNot, size, "%s", why.c_str());
    return driver.release();
}
