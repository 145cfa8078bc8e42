// The X11 driver, seen from the factory without Xlib's headers.
#pragma once

#include <memory>
#include <string>

#include "app/ui/display/driver.h"

namespace ui::display {

// Null, with the reason, when no X display is reachable.
std::unique_ptr<Driver> OpenX11Driver(std::string& whyNot);

}  // namespace ui::display
