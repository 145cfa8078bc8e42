// Watches an X display for the benchmarks and prints, one line each, with
// CLOCK_MONOTONIC nanoseconds:
//   create XID NS       a new top-level window of some client other than the
//                       window manager (override-redirect ones left out)
//   map XID NS          that window mapped
//   damage XID NS       something drawn over it (Damage extension), so the
//                       first frame is timed when drawn, not when mapped
// Damage is watched on the root window from the start: one made for the new
// window when its creation is reported may come too late, after the program
// has already mapped and drawn it.
//   destroy XID NS
// It prints "ready" once a window manager runs and it listens, and ends when standard input closes.
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>  // the connection's resource base and mask
#include <X11/extensions/Xdamage.h>

namespace {

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Windows vanish while we look at them; that is not an error here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The window manager's own windows carry its client's resource base, which
// its supporting-check window shows.
XID WindowManagerBase(Display* dpy, XID mask) {
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XID base = 0;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && count == 1)
        base = *reinterpret_cast<Window*>(data) & ~mask;
    if (data != nullptr) XFree(data);
    return base;
}

}  // namespace

int main() {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fputs("x11_watch: no display\n", stderr);
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fputs("x11_watch: the display has no Damage extension\n", stderr);
        return 1;
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(dpy, &major, &minor);
    XSetErrorHandler(IgnoreErrors);
    const XID mask = dpy->resource_mask;
    const XID ownBase = dpy->resource_base & ~mask;
    // Started beside a window manager that may not be up yet: wait for it.
    XID wmBase = 0;
    for (int i = 0; i < 500 && (wmBase = WindowManagerBase(dpy, mask)) == 0; ++i) usleep(10000);
    if (wmBase == 0) {
        std::fputs("x11_watch: no window manager came up\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XDamageCreate(dpy, root, XDamageReportRawRectangles);
    XSync(dpy, False);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::puts("ready");
    // Each new window's rectangle on the screen, once it is viewable. It is
    // asked for only once the window has been mapped: asked on every damage
    // for a window that is never shown (a group leader), the round trips
    // queue behind the window manager's drawing and every later event is
    // read, and timed, late.
    struct Place {
        bool mapped = false;
        bool known = false;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::map<Window, Place> tracked;
    const auto placed = [&](Window w, Place& p) {
        if (p.known) return true;
        if (!p.mapped) return false;
        XWindowAttributes a;
        Window child;
        if (XGetWindowAttributes(dpy, w, &a) == 0 || a.map_state != IsViewable ||
            !XTranslateCoordinates(dpy, w, root, 0, 0, &p.x, &p.y, &child))
            return false;
        p.width = a.width;
        p.height = a.height;
        p.known = true;
        return true;
    };
    for (;;) {
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            const long long t = Now();
            if (ev.type == CreateNotify) {
                const XCreateWindowEvent& c = ev.xcreatewindow;
                const XID base = c.window & ~mask;
                if (c.parent != DefaultRootWindow(dpy) || c.override_redirect || base == wmBase || base == ownBase)
                    continue;
                tracked[c.window] = Place{};
                XSelectInput(dpy, c.window, StructureNotifyMask);
                XFlush(dpy);
                std::printf("create %lu %lld\n", c.window, t);
            } else if (ev.type == MapNotify && tracked.count(ev.xmap.window) != 0) {
                tracked[ev.xmap.window].mapped = true;
                if (ev.xmap.event == ev.xmap.window) std::printf("map %lu %lld\n", ev.xmap.window, t);
            } else if (ev.type == ReparentNotify && tracked.count(ev.xreparent.window) != 0) {
                // Taken into a frame: mapped next, even if its own MapNotify
                // came before the watch asked for it.
                tracked[ev.xreparent.window].mapped = true;
            } else if (ev.type == DestroyNotify && tracked.erase(ev.xdestroywindow.window) != 0) {
                std::printf("destroy %lu %lld\n", ev.xdestroywindow.window, t);
            } else if (ev.type == damageEvent + XDamageNotify) {
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
                for (auto& [w, p] : tracked)
                    if (placed(w, p) && d.area.x < p.x + p.width && p.x < d.area.x + d.area.width &&
                        d.area.y < p.y + p.height && p.y < d.area.y + d.area.height)
                        std::printf("damage %lu %lld\n", w, t);
            }
        }
        pollfd fds[2] = {{0, POLLIN, 0}, {ConnectionNumber(dpy), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[0].revents != 0) {
            char buf[64];
            if (read(0, buf, sizeof buf) <= 0) break;
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
