#include "app/ui/display/driver_factory.h"

namespace ui::display {

std::unique_ptr<Driver> CreateDriver(std::string& whyNot) {
    whyNot = "no display driver can show Quolt here: there is no X display and no terminal.";
    return nullptr;
}

}  // namespace ui::display
