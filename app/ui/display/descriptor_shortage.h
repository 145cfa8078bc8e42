// A start-up failure that comes from a low limit of open files is said as
// that, not blamed on what the failing call was reading.
#pragma once

#include <string>

namespace ui::display {

// "" when a new descriptor can be had now; otherwise why not, such as "Too
// many open files".
std::string DescriptorShortage();

}  // namespace ui::display
