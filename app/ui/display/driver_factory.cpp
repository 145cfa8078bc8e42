#include "app/ui/display/driver_factory.h"

#include "app/ui/display/tty/tty_driver.h"

namespace ui::display {

std::unique_ptr<Driver> CreateDriver(std::string& whyNot) {
    return TtyDriver::Open(whyNot);
}

}  // namespace ui::display
