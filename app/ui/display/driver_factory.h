// Chooses the screen once at start: Wayland where a compositor is named and
// answers and the Wayland driver was built, else X11 where a display is
// reachable and the X11 driver was built, else the terminal when standard
// input and output are one, else nothing, with the reason.
#pragma once

#include <memory>
#include <string>

#include "app/ui/display/driver.h"

namespace ui::display {

std::unique_ptr<Driver> CreateDriver(std::string& whyNot);

}  // namespace ui::display
