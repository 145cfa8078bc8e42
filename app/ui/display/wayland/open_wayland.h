// The Wayland driver, seen from its module's entry without libwayland's
// headers.
#pragma once

#include <memory>
#include <string>

#include "app/ui/display/driver.h"

namespace ui::display {

// Null, with the reason, when no compositor is named or none answers.
std::unique_ptr<Driver> OpenWaylandDriver(std::string& whyNot);

}  // namespace ui::display
