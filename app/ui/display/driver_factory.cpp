#include "app/ui/display/driver_factory.h"

#include <dlfcn.h>

#include <cstdlib>

#include "app/ui/display/program_files.h"
#include "app/ui/display/tty/tty_driver.h"

namespace ui::display {

namespace {

// The X11 module, opened only when a display is named.
std::unique_ptr<Driver> OpenX11Module() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return nullptr;
    const std::string path = FindProgramFile(ProgramFolder::Modules, "quolt-x11.so");
    if (path.empty()) return nullptr;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return nullptr;  // built without X11: the terminal serves
    using Open = Driver* (*)();
    const auto open = reinterpret_cast<Open>(dlsym(module, "QuoltOpenX11Driver"));
    return std::unique_ptr<Driver>(open != nullptr ? open() : nullptr);
}

}  // namespace

std::unique_ptr<Driver> CreateDriver(std::string& whyNot) {
    if (auto x11 = OpenX11Module()) return x11;
    return TtyDriver::Open(whyNot);
}

}  // namespace ui::display
