#include "app/ui/display/driver_factory.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ui/display/program_files.h"
#include "app/ui/text/text.h"

namespace ui::display {

namespace {

// The entry a driver module exports, or null with the reason.
void* ModuleEntry(const char* file, const char* entry, std::string& whyNot) {
    const std::string path = FindProgramFile(ProgramFolder::Modules, file);
    if (path.empty()) {
        whyNot = std::string("the driver ") + file + " is not installed.";
        return nullptr;
    }
    std::string distrust;
    const std::string trusted = TrustedProgramFile(path, distrust);
    if (trusted.empty()) {
        whyNot = std::string("the driver ") + file + " is refused: " + distrust + ".";
        return nullptr;
    }
    void* module = dlopen(trusted.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        whyNot = std::string("the driver ") + file + " cannot be loaded: " + dlerror();
        return nullptr;
    }
    void* open = dlsym(module, entry);
    if (open == nullptr) whyNot = std::string("the driver ") + file + " has no " + entry + ".";
    return open;
}

// A driver module's driver, or null with the reason.
std::unique_ptr<Driver> OpenModule(const char* file, const char* entry, std::string& whyNot) {
    using Open = Driver* (*)(char*, std::size_t);
    const auto open = reinterpret_cast<Open>(ModuleEntry(file, entry, whyNot));
    if (open == nullptr) return nullptr;
    char why[256] = "";
    std::unique_ptr<Driver> driver(open(why, sizeof why));
    if (driver == nullptr) whyNot = why;
    return driver;
}

}  // namespace

std::unique_ptr<Driver> CreateDriver(std::string& whyNot) {
    // X11 only where a display is named; the terminal module otherwise, so
    // that an X11 run loads nothing of ncurses.
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        std::string noWindow;
        if (auto x11 = OpenModule("quolt-x11.so", "QuoltOpenX11Driver", noWindow)) return x11;
        // A window was asked for: say in one sentence why there is none.
        if (!noWindow.empty() && noWindow.back() == '.') noWindow.pop_back();
        const std::string said = text::VisibleForErrors(noWindow);
        std::fprintf(stderr, "quolt: no window, since %s; going on in the terminal.\n", said.c_str());
    }
    return OpenModule("quolt-tty.so", "QuoltOpenTtyDriver", whyNot);
}

}  // namespace ui::display
