#include "app/ui/display/driver_factory.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "app/ui/display/program_files.h"

namespace ui::display {

namespace {

// The entry a driver module exports, or null with the reason.
void* ModuleEntry(const char* file, const char* entry, std::string& whyNot) {
    const std::string path = FindProgramFile(ProgramFolder::Modules, file);
    if (path.empty()) {
        whyNot = std::string("the driver ") + file + " is not installed.";
        return nullptr;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        whyNot = std::string("the driver ") + file + " cannot be loaded: " + dlerror();
        return nullptr;
    }
    void* open = dlsym(module, entry);
    if (open == nullptr) whyNot = std::string("the driver ") + file + " has no " + entry + ".";
    return open;
}

// The X11 module, opened only when a display is named.
std::unique_ptr<Driver> OpenX11Module() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return nullptr;
    std::string ignored;  // built without X11: the terminal serves
    using Open = Driver* (*)();
    const auto open = reinterpret_cast<Open>(ModuleEntry("quolt-x11.so", "QuoltOpenX11Driver", ignored));
    return std::unique_ptr<Driver>(open != nullptr ? open() : nullptr);
}

// The terminal module, so that an X11 run loads nothing of ncurses.
std::unique_ptr<Driver> OpenTtyModule(std::string& whyNot) {
    using Open = Driver* (*)(char*, std::size_t);
    const auto open = reinterpret_cast<Open>(ModuleEntry("quolt-tty.so", "QuoltOpenTtyDriver", whyNot));
    if (open == nullptr) return nullptr;
    char why[256] = "";
    std::unique_ptr<Driver> driver(open(why, sizeof why));
    if (driver == nullptr) whyNot = why;
    return driver;
}

}  // namespace

std::unique_ptr<Driver> CreateDriver(std::string& whyNot) {
    if (auto x11 = OpenX11Module()) return x11;
    return OpenTtyModule(whyNot);
}

}  // namespace ui::display
