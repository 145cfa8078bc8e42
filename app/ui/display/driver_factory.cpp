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
    // Lazy: the module is linked to bind all of its own imports at load, so
    // a missing one still refuses it here; only the libraries it needs bind
    // as called, where Xlib alone would otherwise resolve hundreds of calls
    // the program never makes (a fifth of the module's load).
    void* module = dlopen(trusted.c_str(), RTLD_LAZY | RTLD_LOCAL);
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

// One sentence on standard error for a screen that was asked for and is not
// there, and what the program goes on with.
void SayFallback(const char* screen, std::string why, const char* next) {
    if (!why.empty() && why.back() == '.') why.pop_back();
    const std::string said = text::VisibleForErrors(why);
    std::fprintf(stderr, "quolt: no %s, since %s; going on %s.\n", screen, said.c_str(), next);
}

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<Driver> CreateDriver(std::string& whyNot) {
    // Each screen only where it is named; the terminal module otherwise, so
    // that a window's run loads nothing of ncurses, nor an X11 run anything
    // of Wayland.
    const bool x11 = Named("DISPLAY");
    if (Named("WAYLAND_DISPLAY")) {
        std::string noWindow;
        if (auto wayland = OpenModule("quolt-wayland.so", "QuoltOpenWaylandDriver", noWindow)) return wayland;
        SayFallback("Wayland window", noWindow, x11 ? "with X11" : "in the terminal");
    }
    if (x11) {
        std::string noWindow;
        if (auto driver = OpenModule("quolt-x11.so", "QuoltOpenX11Driver", noWindow)) return driver;
        // A window was asked for: say in one sentence why there is none.
        SayFallback("window", noWindow, "in the terminal");
    }
    return OpenModule("quolt-tty.so", "QuoltOpenTtyDriver", whyNot);
}

}  // namespace ui::display
