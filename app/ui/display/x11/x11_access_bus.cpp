// Where the desktop's accessibility bus is: the bus launcher names it in
// the AT_SPI_BUS property of the root window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "app/ui/display/x11/x11_driver.h"

namespace ui::display {

std::optional<std::string> X11Driver::AccessibilityBus() {
    // Only an atom that exists already: asking must not create it.
    const Atom name = XInternAtom(m_dpy, "AT_SPI_BUS", True);
    if (name == None) return std::string();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string address;
    if (XGetWindowProperty(m_dpy, DefaultRootWindow(m_dpy), name, 0, 1024, False, XA_STRING, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_STRING && format == 8) address.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    return address;
}

}  // namespace ui::display
