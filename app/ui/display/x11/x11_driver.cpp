// The connection: opening the display, its metrics, and the blocking wait.
#include "app/ui/display/x11/x11_driver.h"

#include <X11/Xatom.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <string>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ui/display/descriptor_shortage.h"
#include "app/ui/display/x11/open_x11.h"
#include "app/ui/display/x11/x11_density.h"

namespace ui::display {

namespace {

// A request that fails, such as focusing a window the window manager has not
// mapped yet, is not fatal.
int OnError(Display*, XErrorEvent*) { return 0; }

// Xlib calls this when the connection breaks under it; there is no way back.
int OnIoError(Display*) {
    std::fputs("quolt: the connection to the X display was lost.\n", stderr);
    std::exit(1);
}

// What the window manager will put around a window is asked at once, on a
// window of our own that is never shown, and taken when the first window is
// placed, so that centring and clamping count the frame. Asked before the
// fonts are opened: the window manager answers while they load. None when
// no window manager runs, since nobody would answer.
Window AskFrameExtents(Display* dpy) {
    const int screen = DefaultScreen(dpy);
    // The window manager of this screen owns its WM_Sn selection.
    std::string manager = "WM_S" + std::to_string(screen);
    char* names[] = {manager.data(), const_cast<char*>("_NET_REQUEST_FRAME_EXTENTS")};
    Atom atoms[2] = {};
    XInternAtoms(dpy, names, 2, False, atoms);
    if (XGetSelectionOwner(dpy, atoms[0]) == None) return 0;
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    const Window probe = XCreateWindow(dpy, RootWindow(dpy, screen), 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWEventMask, &a);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = probe;
    ev.xclient.message_type = atoms[1];
    ev.xclient.format = 32;
    XSendEvent(dpy, RootWindow(dpy, screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XFlush(dpy);
    return probe;
}

}  // namespace

std::unique_ptr<Driver> OpenX11Driver(std::string& whyNot) { return X11Driver::Open(whyNot); }

std::unique_ptr<X11Driver> X11Driver::Open(std::string& whyNot) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        whyNot = "no X display is named (DISPLAY is not set).";
        return nullptr;
    }
    std::setlocale(LC_ALL, "");
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        const std::string shortage = DescriptorShortage();
        whyNot = std::string("the X display ") + name + " cannot be opened" +
                 (shortage.empty() ? "" : ": " + shortage) + ".";
        return nullptr;
    }
    XSetIOErrorHandler(OnIoError);
    XSetErrorHandler(OnError);
    const Window frameProbe = AskFrameExtents(dpy);
    // The font follows the screen's density and the dialogs follow the
    // font, since their units come from it.
    const int dpi = ScreenDpi(dpy, DefaultScreen(dpy));
    std::unique_ptr<FontSet> fonts = OpenX11Fonts(dpy, DefaultScreen(dpy), FontPixels(dpi));
    if (fonts == nullptr) {
        // Asked while the connection still holds its descriptor.
        const std::string shortage = DescriptorShortage();
        XCloseDisplay(dpy);
        whyNot = std::string("no font can be opened on the X display ") + name +
                 (shortage.empty() ? "" : ": " + shortage) + ".";
        return nullptr;
    }
    auto driver = std::unique_ptr<X11Driver>(new X11Driver(dpy, std::move(fonts), LookScale(dpi), frameProbe));
    if (!driver->m_signals.Ok()) {
        whyNot = std::string("the signals cannot be waited for: ") + std::strerror(driver->m_signals.Error()) + ".";
        return nullptr;
    }
    return driver;
}

X11Driver::X11Driver(Display* dpy, std::unique_ptr<FontSet> fonts, int scale, Window frameProbe)
    : m_dpy(dpy), m_screen(DefaultScreen(dpy)), m_fonts(std::move(fonts)), m_colours(dpy, DefaultScreen(dpy)),
      m_look(*m_fonts, scale, [this] { return TakeFrameExtents(); }),
      m_canvas(std::make_unique<X11Canvas>(dpy, DefaultScreen(dpy), m_colours)),
      m_painter(std::make_unique<PixelPainter>(*m_canvas, *m_fonts, m_look)) {
    // All in one round trip.
    static constexpr struct {
        const char* name;
        Atom X11Driver::*atom;
    } kAtoms[] = {
        {"WM_DELETE_WINDOW", &X11Driver::m_wmDelete},
        {"WM_PROTOCOLS", &X11Driver::m_wmProtocols},
        {"_NET_WM_NAME", &X11Driver::m_netWmName},
        {"UTF8_STRING", &X11Driver::m_utf8},
        {"_NET_WM_ICON", &X11Driver::m_netWmIcon},
        {"_NET_WM_STATE", &X11Driver::m_netWmState},
        {"_NET_WM_STATE_MODAL", &X11Driver::m_netWmStateModal},
        {"CLIPBOARD", &X11Driver::m_clipboardAtom},
        {"TARGETS", &X11Driver::m_targets},
        {"_NET_WORKAREA", &X11Driver::m_netWorkarea},
        {"QUOLT_SELECTION", &X11Driver::m_transfer},
        {"_MOTIF_WM_HINTS", &X11Driver::m_motifHints},
        {"_NET_ACTIVE_WINDOW", &X11Driver::m_netActiveWindow},
        {"_NET_WM_PING", &X11Driver::m_netWmPing},
        {"_NET_WM_PID", &X11Driver::m_netWmPid},
        {"_NET_WM_WINDOW_TYPE", &X11Driver::m_netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &X11Driver::m_netWmWindowTypeDialog},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &X11Driver::m_netWmWindowTypeNormal},
        {"_NET_FRAME_EXTENTS", &X11Driver::m_netFrameExtents},
        {"_NET_WM_ICON_NAME", &X11Driver::m_netWmIconName},
    };
    constexpr int kCount = static_cast<int>(std::size(kAtoms));
    char* names[kCount];
    for (int i = 0; i < kCount; ++i) names[i] = const_cast<char*>(kAtoms[i].name);
    Atom atoms[kCount] = {};
    XInternAtoms(dpy, names, kCount, False, atoms);
    for (int i = 0; i < kCount; ++i) this->*kAtoms[i].atom = atoms[i];
    m_frameProbe = frameProbe;
    CreateGroupLeader();
}

X11Driver::~X11Driver() {
    if (m_lost) return;  // nothing can be said to a display that is gone
    for (auto& [id, w] : m_windows) Release(id, w);
    if (m_leader != 0) XDestroyWindow(m_dpy, m_leader);
    if (m_im != nullptr) XCloseIM(m_im);
    m_painter.reset();
    m_canvas.reset();
    m_fonts.reset();
    XCloseDisplay(m_dpy);
}

Rect X11Driver::ScreenRect() { return {0, 0, DisplayWidth(m_dpy, m_screen), DisplayHeight(m_dpy, m_screen)}; }

Rect X11Driver::WorkArea() {
    // Read once for all the placing done between two waits: laying out one
    // dialog asks several times, and each read is a round trip.
    if (m_workArea) return *m_workArea;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Rect screen = ScreenRect();
    Rect r = screen;
    if (XGetWindowProperty(m_dpy, RootWindow(m_dpy, m_screen), m_netWorkarea, 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && count >= 4 && format == 32) {
        // Any client may set it: the values are the 32-bit cardinals they
        // sent, kept inside the screen; an area that is empty there, or
        // lies outside it, is no work area.
        const auto* v = reinterpret_cast<const long*>(data);
        auto clamp = [](long long value, int low, int high) {
            return static_cast<int>(std::clamp<long long>(value, low, high));
        };
        const long long x = static_cast<std::uint32_t>(v[0]), y = static_cast<std::uint32_t>(v[1]);
        const long long w = static_cast<std::uint32_t>(v[2]), h = static_cast<std::uint32_t>(v[3]);
        const Rect area{clamp(x, screen.left, screen.right), clamp(y, screen.top, screen.bottom),
                        clamp(x + w, screen.left, screen.right), clamp(y + h, screen.top, screen.bottom)};
        if (!area.Empty()) r = area;
    }
    if (data != nullptr) XFree(data);
    m_workArea = r;
    return r;
}

// Only what has come already: a window manager answers within milliseconds,
// but one that never does must not hold the first window back. Until the
// answer comes a frame counts as none; when it comes the windows are laid
// out again around their client areas (FrameArrived).
FrameMetrics X11Driver::TakeFrameExtents() {
    FrameMetrics frame{0, 0, 0, 0};
    if (m_frameKnown) return *m_frameKnown;
    if (m_frameProbe == 0 || m_lost) return frame;
    XEventsQueued(m_dpy, QueuedAfterReading);
    XEvent got;
    while (XCheckTypedWindowEvent(m_dpy, m_frameProbe, PropertyNotify, &got))
        if (got.xproperty.atom == m_netFrameExtents && ReadFrameExtents(frame)) return frame;
    m_frameLate = true;
    return frame;
}

// The probe's _NET_FRAME_EXTENTS, when it holds four widths; the probe has
// then done its work.
bool X11Driver::ReadFrameExtents(FrameMetrics& frame) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool got = false;
    if (XGetWindowProperty(m_dpy, m_frameProbe, m_netFrameExtents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && count == 4 && format == 32) {
        // Widths a window manager could mean; anything else is no frame.
        const auto* v = reinterpret_cast<const long*>(data);
        auto width = [](long w) { return w >= 0 && w <= 1000 ? static_cast<int>(w) : 0; };
        frame = {width(v[0]), width(v[2]), width(v[1]), width(v[3])};
        got = true;
    }
    if (data != nullptr) XFree(data);
    if (!got) return false;
    XDestroyWindow(m_dpy, m_frameProbe);
    m_frameProbe = 0;
    return true;
}

void X11Driver::FrameArrived(const XPropertyEvent& property) {
    FrameMetrics frame{0, 0, 0, 0};
    if (property.atom != m_netFrameExtents || !ReadFrameExtents(frame)) return;
    if (!m_frameLate) {
        // In before the look asked: it takes it when it does.
        m_frameKnown = frame;
        return;
    }
    m_frameLate = false;
    const FrameMetrics before = m_look.Frame();
    if (frame.left == before.left && frame.top == before.top && frame.right == before.right &&
        frame.bottom == before.bottom)
        return;
    InputEvent e;
    e.kind = InputEvent::Kind::FrameChanged;
    e.frameBefore = {before.left, before.top, before.right, before.bottom};
    m_frameAnswer = frame;
    m_frameEventQueued = true;
    m_events.push_back(std::move(e));
}

// The look takes the new frame with the event that tells the layer, so that
// the layer never lays out with a frame it was not told of.
bool X11Driver::PopEvent(InputEvent& event) {
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    if (event.kind == InputEvent::Kind::FrameChanged) {
        m_look.SetFrame(m_frameAnswer);
        m_frameEventQueued = false;
    }
    return true;
}

int X11Driver::FrameWaitLeft() const {
    if (!m_frameDeadline || !FrameAwaited() || m_frameEventQueued) return -1;
    bool waiting = false;
    for (const auto& [id, w] : m_windows) waiting = waiting || w.mapWaits;
    if (!waiting) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_frameDeadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

bool X11Driver::ConnectionLost() {
    // A closed connection reads as end of file before Xlib ever sees it.
    char byte;
    const ssize_t n = recv(ConnectionNumber(m_dpy), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

void X11Driver::TranslateRead() {
    while (XPending(m_dpy) > 0) {
        XEvent ev;
        XNextEvent(m_dpy, &ev);
        if (XFilterEvent(&ev, None)) continue;
        Translate(ev);
    }
}

bool X11Driver::TakePending(InputEvent& event) {
    if (m_events.empty() && !m_lost) TranslateRead();
    return PopEvent(event);
}

bool X11Driver::Wait(int wakeFd, InputEvent& event) {
    for (;;) {
        if (PopEvent(event)) return true;
        if (m_lost) {
            // Every wait from now on asks to end, with the first reason's status.
            EndRun(kExitDisplayLost);
            event = InputEvent{};
            event.kind = InputEvent::Kind::Quit;
            event.status = m_endStatus;
            return true;
        }
        // Everything Xlib has already read is handled before blocking, and
        // windows no longer kept back for the frame are shown.
        TranslateRead();
        MapWaiting();
        XFlush(m_dpy);
        if (!m_events.empty()) continue;
        pollfd fds[3] = {{wakeFd, POLLIN, 0}, {ConnectionNumber(m_dpy), POLLIN, 0}, {m_signals.Fd(), POLLIN, 0}};
        m_workArea.reset();  // panels may come and go while we wait
        const int ready = poll(fds, 3, FrameWaitLeft());
        if (ready < 0) {
            if (errno == EINTR) continue;
            m_lost = true;
            continue;
        }
        if (ready == 0) {
            // No frame in time: the windows kept back for it are shown.
            MapWaiting();
            XFlush(m_dpy);
            continue;
        }
        if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && ConnectionLost()) {
            std::fputs("quolt: the connection to the X display was lost.\n", stderr);
            m_lost = true;
            continue;
        }
        if (fds[2].revents & POLLIN)
            while (const int s = m_signals.Take())
                if (SignalWait::Ends(s) && !m_ending) {
                    EndRun(ExitStatusFor(s));
                    InputEvent e;
                    e.kind = InputEvent::Kind::Quit;
                    e.status = m_endStatus;
                    m_events.push_back(e);
                }
        if (!m_events.empty()) continue;
        if (fds[0].revents & POLLIN) return false;
    }
}

// The first reason to end is the one the exit status tells.
void X11Driver::EndRun(int status) {
    if (m_ending) return;
    m_ending = true;
    m_endStatus = status;
}

}  // namespace ui::display
