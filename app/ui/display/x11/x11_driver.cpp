#include "app/ui/display/x11/x11_driver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/ui/display/icon_image.h"
#include "app/ui/display/x11/open_x11.h"

namespace ui::display {

namespace {

constexpr unsigned VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                   VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                   VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70;

// A request that fails, such as focusing a window the window manager has not
// mapped yet, is not fatal.
int OnError(Display*, XErrorEvent*) { return 0; }

// Xlib calls this when the connection breaks under it; there is no way back.
int OnIoError(Display*) {
    std::fputs("quolt: the connection to the X display was lost.\n", stderr);
    std::exit(1);
}

unsigned VirtualKey(KeySym k) {
    switch (k) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_End: return VK_END;
    case XK_Home: return VK_HOME;
    case XK_Left: return VK_LEFT;
    case XK_Up: return VK_UP;
    case XK_Right: return VK_RIGHT;
    case XK_Down: return VK_DOWN;
    case XK_Insert: return VK_INSERT;
    case XK_Delete: return VK_DELETE;
    default: break;
    }
    if (k >= XK_F1 && k <= XK_F12) return VK_F1 + static_cast<unsigned>(k - XK_F1);
    if (k >= XK_a && k <= XK_z) return 'A' + static_cast<unsigned>(k - XK_a);
    if (k >= XK_A && k <= XK_Z) return static_cast<unsigned>(k);
    if (k >= XK_0 && k <= XK_9) return static_cast<unsigned>(k);
    return 0;
}

}  // namespace

std::unique_ptr<Driver> OpenX11Driver() { return X11Driver::Open(); }

std::unique_ptr<X11Driver> X11Driver::Open() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return nullptr;
    std::setlocale(LC_ALL, "");
    XSetLocaleModifiers("");
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) return nullptr;
    XSetIOErrorHandler(OnIoError);
    XSetErrorHandler(OnError);
    // The templates name "MS Sans Serif"; fontconfig falls back to a sans face.
    XftFont* font = XftFontOpenName(dpy, DefaultScreen(dpy), "MS Sans Serif,sans-serif:pixelsize=13");
    if (font == nullptr) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    return std::unique_ptr<X11Driver>(new X11Driver(dpy, font));
}

X11Driver::X11Driver(Display* dpy, XftFont* font)
    : m_dpy(dpy), m_screen(DefaultScreen(dpy)), m_font(font),
      m_painter(std::make_unique<X11Painter>(dpy, DefaultScreen(dpy), font)) {
    m_wmDelete = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    m_wmProtocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    m_netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    m_utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    m_netWmIcon = XInternAtom(dpy, "_NET_WM_ICON", False);
    m_netWmState = XInternAtom(dpy, "_NET_WM_STATE", False);
    m_netWmStateModal = XInternAtom(dpy, "_NET_WM_STATE_MODAL", False);
    m_clipboardAtom = XInternAtom(dpy, "CLIPBOARD", False);
    m_targets = XInternAtom(dpy, "TARGETS", False);
    m_netWorkarea = XInternAtom(dpy, "_NET_WORKAREA", False);
    m_transfer = XInternAtom(dpy, "QUOLT_SELECTION", False);
    m_motifHints = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
    m_netActiveWindow = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    m_im = XOpenIM(dpy, nullptr, nullptr, nullptr);
}

X11Driver::~X11Driver() {
    if (m_lost) return;  // nothing can be said to a display that is gone
    for (auto& [id, w] : m_windows) {
        if (w.draw != nullptr) XftDrawDestroy(w.draw);
        if (w.back != 0) XFreePixmap(m_dpy, w.back);
        XDestroyWindow(m_dpy, w.xid);
    }
    for (auto& [id, ic] : m_ics) XDestroyIC(ic);
    if (m_im != nullptr) XCloseIM(m_im);
    m_painter.reset();
    XftFontClose(m_dpy, m_font);
    XCloseDisplay(m_dpy);
}

BaseUnits X11Driver::DialogBaseUnits(std::string_view, int) {
    // The dialog font's average width of the 52 letters, and its height.
    const int width = m_painter->TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int average = (width / 26 + 1) / 2;
    return {average, 4, m_painter->LineHeight(), 8};
}

Rect X11Driver::ScreenRect() { return {0, 0, DisplayWidth(m_dpy, m_screen), DisplayHeight(m_dpy, m_screen)}; }

Rect X11Driver::WorkArea() {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Rect r = ScreenRect();
    if (XGetWindowProperty(m_dpy, RootWindow(m_dpy, m_screen), m_netWorkarea, 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && count >= 4 && format == 32) {
        const auto* v = reinterpret_cast<const long*>(data);
        r = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[0] + v[2]),
             static_cast<int>(v[1] + v[3])};
    }
    if (data != nullptr) XFree(data);
    return r;
}

void X11Driver::SetHints(TopWindow& w, const TopLevelInfo& info) {
    const std::string& title = info.caption;
    XChangeProperty(m_dpy, w.xid, m_netWmName, m_utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XStoreName(m_dpy, w.xid, title.c_str());
    XSizeHints* size = XAllocSizeHints();
    size->flags = PMinSize | PMaxSize | PPosition | USPosition;
    size->x = info.window.left;
    size->y = info.window.top;
    size->min_width = size->max_width = info.client.Width();
    size->min_height = size->max_height = info.client.Height();
    XSetWMNormalHints(m_dpy, w.xid, size);
    XFree(size);
    {
        // No maximise, no resize: the functions and decorations a dialog has.
        constexpr long kFuncMove = 4, kFuncMinimize = 8, kFuncClose = 32;
        constexpr long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32;
        const long hints[5] = {1 | 2, kFuncMove | kFuncClose | (info.minimizeBox ? kFuncMinimize : 0),
                               kDecorBorder | kDecorTitle | kDecorMenu | (info.minimizeBox ? kDecorMinimize : 0), 0, 0};
        XChangeProperty(m_dpy, w.xid, m_motifHints, m_motifHints, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(hints), 5);
    }
    if (info.owner != 0) {
        const auto owner = m_windows.find(info.owner);
        if (owner != m_windows.end()) XSetTransientForHint(m_dpy, w.xid, owner->second.xid);
        XChangeProperty(m_dpy, w.xid, m_netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&m_netWmStateModal), 1);
    }
    if (info.icon != nullptr && info.icon->large.rows != nullptr) {
        // _NET_WM_ICON: both sizes, ARGB, one long per pixel.
        std::vector<long> data;
        for (const IconImage* img : {&info.icon->large, &info.icon->small}) {
            data.push_back(img->width);
            data.push_back(img->height);
            for (int i = 0; i < img->width * img->height; ++i) {
                data.push_back(img->Transparent(i) ? 0 : static_cast<long>(0xFF000000u | img->Colour(i)));
            }
        }
        XChangeProperty(m_dpy, w.xid, m_netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
        if (w.iconPixmap == 0) SetIconHints(w, info.icon->large);
    }
}

// The icon hints of older window managers: a pixmap and its mask.
void X11Driver::SetIconHints(TopWindow& w, const IconImage& img) {
    const unsigned width = static_cast<unsigned>(img.width), height = static_cast<unsigned>(img.height);
    w.iconPixmap = XCreatePixmap(m_dpy, w.xid, width, height, static_cast<unsigned>(DefaultDepth(m_dpy, m_screen)));
    w.iconMask = XCreatePixmap(m_dpy, w.xid, width, height, 1);
    GC gc = XCreateGC(m_dpy, w.iconPixmap, 0, nullptr);
    GC maskGc = XCreateGC(m_dpy, w.iconMask, 0, nullptr);
    // Each of the 16 colours is allocated once: every allocation is a round trip.
    unsigned long pixels[16];
    for (int i = 0; i < 16; ++i) {
        const unsigned rgb = img.palette[i];
        XColor colour{};
        colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
        colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
        colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
        XAllocColor(m_dpy, DefaultColormap(m_dpy, m_screen), &colour);
        pixels[i] = colour.pixel;
    }
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int pixel = y * img.width + x;
            XSetForeground(m_dpy, maskGc, img.Transparent(pixel) ? 0 : 1);
            XDrawPoint(m_dpy, w.iconMask, maskGc, x, y);
            if (img.Transparent(pixel)) continue;
            XSetForeground(m_dpy, gc, pixels[img.Index(pixel)]);
            XDrawPoint(m_dpy, w.iconPixmap, gc, x, y);
        }
    XFreeGC(m_dpy, gc);
    XFreeGC(m_dpy, maskGc);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint | IconPixmapHint | IconMaskHint;
    hints->input = True;
    hints->initial_state = NormalState;
    hints->icon_pixmap = w.iconPixmap;
    hints->icon_mask = w.iconMask;
    XSetWMHints(m_dpy, w.xid, hints);
    XFree(hints);
}

void X11Driver::Apply(std::uintptr_t id, TopWindow& w, const TopLevelInfo& info) {
    const int width = std::max(1, info.client.Width()), height = std::max(1, info.client.Height());
    if (w.xid == 0) {
        XSetWindowAttributes a{};
        a.background_pixel = WhitePixel(m_dpy, m_screen);
        a.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask |
                       FocusChangeMask | PropertyChangeMask;
        // A top-level window without a caption is a popup menu: no frame.
        a.override_redirect = info.caption.empty() && info.owner != 0 ? True : False;
        w.xid = XCreateWindow(m_dpy, RootWindow(m_dpy, m_screen), info.client.left, info.client.top,
                              static_cast<unsigned>(width), static_cast<unsigned>(height), 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWBackPixel | CWEventMask | CWOverrideRedirect, &a);
        XClassHint cls{const_cast<char*>("quolt"), const_cast<char*>("Quolt")};
        XSetClassHint(m_dpy, w.xid, &cls);
        XSetWMProtocols(m_dpy, w.xid, &m_wmDelete, 1);
    }
    if (width != w.width || height != w.height) {
        if (w.draw != nullptr) XftDrawDestroy(w.draw);
        if (w.back != 0) XFreePixmap(m_dpy, w.back);
        w.back = XCreatePixmap(m_dpy, w.xid, static_cast<unsigned>(width), static_cast<unsigned>(height),
                               static_cast<unsigned>(DefaultDepth(m_dpy, m_screen)));
        w.draw = XftDrawCreate(m_dpy, w.back, DefaultVisual(m_dpy, m_screen), DefaultColormap(m_dpy, m_screen));
        w.width = width;
        w.height = height;
        XResizeWindow(m_dpy, w.xid, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
    if (!info.iconic && (info.client.left != w.info.client.left || info.client.top != w.info.client.top))
        XMoveWindow(m_dpy, w.xid, info.client.left, info.client.top);
    SetHints(w, info);
    if (info.visible && info.iconic && !w.iconicByUs) {
        w.iconicByUs = true;
        XIconifyWindow(m_dpy, w.xid, m_screen);
    } else if (info.visible && !info.iconic && (!w.mapped || w.iconicByUs)) {
        w.iconicByUs = false;
        w.mapped = true;
        XMapRaised(m_dpy, w.xid);
    } else if (!info.visible && w.mapped) {
        w.mapped = false;
        XUnmapWindow(m_dpy, w.xid);
    }
    const bool becameActive = info.active && !w.info.active;
    w.info = info;
    if (becameActive && info.visible && !info.iconic) Focus(id, w);
}

void X11Driver::Focus(std::uintptr_t id, TopWindow& w) {
    // Ask the window manager, and take the focus ourselves once it is mapped.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w.xid;
    ev.xclient.message_type = m_netActiveWindow;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 1;
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_dpy, RootWindow(m_dpy, m_screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    if (w.viewable) XSetInputFocus(m_dpy, w.xid, RevertToParent, CurrentTime);
    else m_wantFocus = id;
}

void X11Driver::TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) {
    if (m_lost) return;
    Apply(id, m_windows[id], info);
    XFlush(m_dpy);
}

void X11Driver::TopLevelDestroyed(std::uintptr_t id) {
    const auto it = m_windows.find(id);
    if (it == m_windows.end()) return;
    if (!m_lost) {
        if (it->second.draw != nullptr) XftDrawDestroy(it->second.draw);
        if (it->second.back != 0) XFreePixmap(m_dpy, it->second.back);
        if (it->second.iconPixmap != 0) XFreePixmap(m_dpy, it->second.iconPixmap);
        if (it->second.iconMask != 0) XFreePixmap(m_dpy, it->second.iconMask);
        XDestroyWindow(m_dpy, it->second.xid);
        if (const auto ic = m_ics.find(id); ic != m_ics.end()) {
            XDestroyIC(ic->second);
            m_ics.erase(ic);
        }
    }
    m_windows.erase(it);
    if (m_caretWindow == id) m_caretWindow = 0;
    if (m_wantFocus == id) m_wantFocus = 0;
}

Painter& X11Driver::BeginPaint(std::uintptr_t id, Rect) {
    const auto it = m_windows.find(id);
    if (it != m_windows.end() && !m_lost) m_painter->Begin(it->second.back, it->second.draw);
    return *m_painter;
}

void X11Driver::EndPaint(std::uintptr_t id) {
    const auto it = m_windows.find(id);
    if (it == m_windows.end() || m_lost) return;
    TopWindow& w = it->second;
    if (m_caret && m_caretWindow == 0) {
        // The caret belongs to the window it falls in.
        const Rect c = w.info.client;
        if (c.Contains(*m_caret)) m_caretWindow = id;
    }
    if (m_caret && m_caretWindow == id)
        m_painter->Caret(w.back, {m_caret->x - w.info.client.left, m_caret->y - w.info.client.top});
    GC gc = DefaultGC(m_dpy, m_screen);
    XCopyArea(m_dpy, w.back, w.xid, gc, 0, 0, static_cast<unsigned>(w.width), static_cast<unsigned>(w.height), 0, 0);
}

void X11Driver::SetCaret(std::optional<Point> at) {
    m_caret = at;
    m_caretWindow = 0;
}

void X11Driver::Present() {
    if (!m_lost) XFlush(m_dpy);
}

X11Driver::TopWindow* X11Driver::FromX(Window xid, std::uintptr_t* id) {
    for (auto& [key, w] : m_windows)
        if (w.xid == xid) {
            if (id != nullptr) *id = key;
            return &w;
        }
    return nullptr;
}

void X11Driver::AnswerSelectionRequest(const XSelectionRequestEvent& req) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = req.display;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = None;
    if (req.target == m_targets) {
        const Atom targets[] = {m_targets, m_utf8, XA_STRING};
        XChangeProperty(m_dpy, req.requestor, req.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 3);
        reply.property = req.property;
    } else if (req.target == m_utf8 || req.target == XA_STRING) {
        XChangeProperty(m_dpy, req.requestor, req.property, req.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(m_clipboard.data()),
                        static_cast<int>(m_clipboard.size()));
        reply.property = req.property;
    }
    XSendEvent(m_dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
}

void X11Driver::Translate(XEvent& ev) {
    std::uintptr_t id = 0;
    TopWindow* w = FromX(ev.xany.window, &id);
    switch (ev.type) {
    case Expose:
        // Only what was exposed comes back, from the back buffer.
        if (w != nullptr && w->back != 0)
            XCopyArea(m_dpy, w->back, w->xid, DefaultGC(m_dpy, m_screen), ev.xexpose.x, ev.xexpose.y,
                      static_cast<unsigned>(ev.xexpose.width), static_cast<unsigned>(ev.xexpose.height),
                      ev.xexpose.x, ev.xexpose.y);
        break;
    case KeyPress: {
        if (w == nullptr) break;
        XIC& ic = m_ics[id];
        if (ic == nullptr && m_im != nullptr)
            ic = XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, w->xid,
                           XNFocusWindow, w->xid, nullptr);
        char buf[64];
        KeySym sym = NoSymbol;
        Status status = 0;
        int n;
        if (ic != nullptr) n = Xutf8LookupString(ic, &ev.xkey, buf, sizeof buf - 1, &sym, &status);
        else n = XLookupString(&ev.xkey, buf, sizeof buf - 1, &sym, nullptr);
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.shift = (ev.xkey.state & ShiftMask) != 0;
        e.ctrl = (ev.xkey.state & ControlMask) != 0;
        e.alt = (ev.xkey.state & Mod1Mask) != 0;
        e.vk = VirtualKey(sym != NoSymbol ? sym : XLookupKeysym(&ev.xkey, 0));
        if (sym == XK_ISO_Left_Tab) e.shift = true;
        if (n > 0 && static_cast<unsigned char>(buf[0]) >= 0x20 && buf[0] != 0x7F) e.text.assign(buf, static_cast<std::size_t>(n));
        if (e.alt && e.vk >= 'A' && e.vk <= 'Z') e.text = std::string(1, static_cast<char>(e.vk - 'A' + 'a'));
        if (e.vk == 0 && e.text.empty()) break;
        e.window = id;
        m_events.push_back(std::move(e));
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        if (w == nullptr || ev.xbutton.button != Button1) break;
        InputEvent e;
        e.kind = ev.type == ButtonPress ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        e.pt = {ev.xbutton.x, ev.xbutton.y};
        e.window = id;
        e.shift = (ev.xbutton.state & ShiftMask) != 0;
        m_events.push_back(e);
        break;
    }
    case ClientMessage:
        if (w != nullptr && ev.xclient.message_type == m_wmProtocols &&
            static_cast<Atom>(ev.xclient.data.l[0]) == m_wmDelete) {
            InputEvent e;
            e.kind = InputEvent::Kind::Close;
            e.window = id;
            m_events.push_back(e);
        }
        break;
    case UnmapNotify:
        if (w != nullptr) w->viewable = false;
        // Unmapped by the window manager, not by us: minimised.
        if (w != nullptr && w->mapped && w->info.visible && !w->info.iconic) {
            InputEvent e;
            e.kind = InputEvent::Kind::Iconify;
            e.window = id;
            w->iconicByUs = true;
            m_events.push_back(e);
        }
        break;
    case MapNotify:
        if (w != nullptr) {
            w->viewable = true;
            if (m_wantFocus == id) {
                m_wantFocus = 0;
                XSetInputFocus(m_dpy, w->xid, RevertToParent, CurrentTime);
            }
        }
        if (w != nullptr && w->info.iconic) {
            InputEvent e;
            e.kind = InputEvent::Kind::Restore;
            e.window = id;
            w->iconicByUs = false;
            m_events.push_back(e);
        }
        break;
    case SelectionRequest: AnswerSelectionRequest(ev.xselectionrequest); break;
    case SelectionClear: m_ownClipboard = false; break;
    default: break;
    }
}

bool X11Driver::ConnectionLost() {
    // A closed connection reads as end of file before Xlib ever sees it.
    char byte;
    const ssize_t n = recv(ConnectionNumber(m_dpy), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

bool X11Driver::Wait(int wakeFd, InputEvent& event) {
    for (;;) {
        if (!m_events.empty()) {
            event = std::move(m_events.front());
            m_events.pop_front();
            return true;
        }
        if (m_lost) {
            event = InputEvent{};
            event.kind = InputEvent::Kind::Quit;
            return true;
        }
        // Everything Xlib has already read is handled before blocking.
        while (XPending(m_dpy) > 0) {
            XEvent ev;
            XNextEvent(m_dpy, &ev);
            if (XFilterEvent(&ev, None)) continue;
            Translate(ev);
        }
        XFlush(m_dpy);
        if (!m_events.empty()) continue;
        pollfd fds[2] = {{wakeFd, POLLIN, 0}, {ConnectionNumber(m_dpy), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            m_lost = true;
            continue;
        }
        if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && ConnectionLost()) {
            std::fputs("quolt: the connection to the X display was lost.\n", stderr);
            m_lost = true;
            continue;
        }
        if (fds[0].revents & POLLIN) return false;
    }
}

void X11Driver::SetClipboard(const std::string& text) {
    m_clipboard = text;
    if (m_lost || m_windows.empty()) return;
    XSetSelectionOwner(m_dpy, m_clipboardAtom, m_windows.begin()->second.xid, CurrentTime);
    m_ownClipboard = XGetSelectionOwner(m_dpy, m_clipboardAtom) == m_windows.begin()->second.xid;
}

std::string X11Driver::Clipboard() {
    if (m_lost || m_windows.empty()) return m_clipboard;
    const Window owner = XGetSelectionOwner(m_dpy, m_clipboardAtom);
    if (owner == None) return std::string();
    for (const auto& [id, w] : m_windows)
        if (w.xid == owner) return m_clipboard;
    // Ask the owner, and wait a little for the answer; other events keep
    // their order in the queue.
    const Window me = m_windows.begin()->second.xid;
    XConvertSelection(m_dpy, m_clipboardAtom, m_utf8, m_transfer, me, CurrentTime);
    XFlush(m_dpy);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    XEvent ev;
    while (std::chrono::steady_clock::now() < deadline) {
        if (XCheckTypedWindowEvent(m_dpy, me, SelectionNotify, &ev)) {
            if (ev.xselection.property == None) return std::string();
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            std::string text;
            if (XGetWindowProperty(m_dpy, me, m_transfer, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                                   &after, &data) == Success &&
                data != nullptr && format == 8)
                text.assign(reinterpret_cast<const char*>(data), count);
            if (data != nullptr) XFree(data);
            return text;
        }
        pollfd p{ConnectionNumber(m_dpy), POLLIN, 0};
        poll(&p, 1, 50);
    }
    return std::string();
}

}  // namespace ui::display
