// The X11 driver, seen from the factory without Xlib's headers.
#pragma once

#include <memory>

#include "app/ui/display/driver.h"

namespace ui::display {

// Null when no X display is reachable.
std::unique_ptr<Driver> OpenX11Driver();

}  // namespace ui::display
