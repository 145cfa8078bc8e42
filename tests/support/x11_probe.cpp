// What the X11 cases ask of windows, as a window manager or a task manager
// would see it:
//   quolt_x11_probe ping WINDOW        _NET_WM_PING; exits 0 when answered within 2 s
//   quolt_x11_probe where WINDOW       the client area's corner on the screen and its size
//   quolt_x11_probe prop WINDOW|root NAME
//                                      the property's values on one line: atoms by
//                                      name, numbers in decimal, text as it is (a
//                                      list of strings, as WM_CLASS, with blanks between)
//   quolt_x11_probe frame WINDOW       what the window manager's window around it adds
//                                      on each side, read from the window tree:
//                                      left right top bottom
//   quolt_x11_probe managed root       exits 0 when a window manager redirects the
//                                      root window's children
//   quolt_x11_probe owner - SELECTION  the window that owns the selection, or 0
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Ping(Display* dpy, Window target) {
    const Window root = DefaultRootWindow(dpy);
    // The answer is sent to the root window with this mask.
    XSelectInput(dpy, root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(dpy, "_NET_WM_PING", False);
    constexpr long kStamp = 4711;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = target;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(ping);
    ev.xclient.data.l[1] = kStamp;
    ev.xclient.data.l[2] = static_cast<long>(target);
    XSendEvent(dpy, target, False, NoEventMask, &ev);
    XFlush(dpy);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(dpy) > 0) {
            XEvent got;
            XNextEvent(dpy, &got);
            if (got.type == ClientMessage && got.xclient.window == root && got.xclient.message_type == protocols &&
                static_cast<Atom>(got.xclient.data.l[0]) == ping && got.xclient.data.l[1] == kStamp &&
                static_cast<Window>(got.xclient.data.l[2]) == target)
                return 0;
        }
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, 100);
    }
    return 1;
}

int Property(Display* dpy, Window w, const char* name) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1 << 16, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success || data == nullptr)
        return 1;
    std::string out;
    if (format == 8) {
        out.assign(reinterpret_cast<const char*>(data), count);
        if (!out.empty() && out.back() == '\0') out.pop_back();
        for (char& c : out)
            if (c == '\0') c = ' ';
    } else {
        for (unsigned long i = 0; i < count; ++i) {
            const unsigned long v = format == 32 ? reinterpret_cast<const unsigned long*>(data)[i]
                                                 : reinterpret_cast<const unsigned short*>(data)[i];
            if (!out.empty()) out += ' ';
            if (type == XA_ATOM) {
                char* atom = XGetAtomName(dpy, v);
                out += atom != nullptr ? atom : "?";
                if (atom != nullptr) XFree(atom);
            } else {
                out += std::to_string(static_cast<long>(v));
            }
        }
    }
    XFree(data);
    std::printf("%s\n", out.c_str());
    return 0;
}

int Where(Display* dpy, Window w) {
    int x = 0, y = 0;
    Window child;
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a) ||
        !XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child))
        return 1;
    std::printf("%d %d %d %d\n", x, y, a.width, a.height);
    return 0;
}

int Frame(Display* dpy, Window w) {
    const Window root = DefaultRootWindow(dpy);
    Window top = w;
    for (;;) {
        Window r, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, top, &r, &parent, &children, &n)) return 1;
        if (children != nullptr) XFree(children);
        if (parent == root) break;
        top = parent;
    }
    Window r, child;
    int fx, fy, cx, cy;
    unsigned fw, fh, border, depth;
    XWindowAttributes a;
    if (!XGetGeometry(dpy, top, &r, &fx, &fy, &fw, &fh, &border, &depth) || !XGetWindowAttributes(dpy, w, &a) ||
        !XTranslateCoordinates(dpy, w, root, 0, 0, &cx, &cy, &child))
        return 1;
    const int right = fx + static_cast<int>(fw + 2 * border), bottom = fy + static_cast<int>(fh + 2 * border);
    std::printf("%d %d %d %d\n", cx - fx, right - cx - a.width, cy - fy, bottom - cy - a.height);
    return 0;
}

// Only one client may redirect the root's children: the window manager. It
// is read from the masks every client has selected, not tried: a probe that
// took the redirect, even for a moment, would make a window manager
// starting then give up.
int Managed(Display* dpy, Window root) {
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, root, &a) == 0) return 2;
    return (a.all_event_masks & SubstructureRedirectMask) != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) return 2;
    const Window w = std::strcmp(argv[2], "root") == 0 ? DefaultRootWindow(dpy) : std::strtoul(argv[2], nullptr, 0);
    int status = 2;
    if (std::strcmp(argv[1], "ping") == 0) status = Ping(dpy, w);
    else if (std::strcmp(argv[1], "where") == 0) status = Where(dpy, w);
    else if (std::strcmp(argv[1], "frame") == 0) status = Frame(dpy, w);
    else if (std::strcmp(argv[1], "managed") == 0) status = Managed(dpy, w);
    else if (std::strcmp(argv[1], "prop") == 0 && argc == 4) status = Property(dpy, w, argv[3]);
    else if (std::strcmp(argv[1], "owner") == 0 && argc == 4) {
        std::printf("%lu\n", XGetSelectionOwner(dpy, XInternAtom(dpy, argv[3], False)));
        status = 0;
    }
    XCloseDisplay(dpy);
    std::fflush(stdout);
    return status;
}
