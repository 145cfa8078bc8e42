// Top-level windows: creating, mapping, focusing and painting them, and
// letting them go.
#include <algorithm>
#include <chrono>

#include "app/ui/display/x11/x11_driver.h"

namespace ui::display {

void X11Driver::Apply(std::uintptr_t id, TopWindow& w, const TopLevelInfo& info) {
    const int width = std::max(1, info.client.Width()), height = std::max(1, info.client.Height());
    if (w.xid == 0) Create(w, info, width, height);
    if (width != w.width || height != w.height) Resize(w, width, height);
    // Positions are the frame's: the window manager puts its frame's corner
    // where a window asks to be, and the layer has counted the frame.
    if (!info.iconic && (info.window.left != w.info.window.left || info.window.top != w.info.window.top))
        XMoveWindow(m_dpy, w.xid, info.window.left, info.window.top);
    SetHints(w, info);
    if (info.visible && info.iconic && !w.iconicByUs) {
        w.iconicByUs = true;
        XIconifyWindow(m_dpy, w.xid, m_screen);
    } else if (info.visible && !info.iconic && (!w.mapped || w.iconicByUs)) {
        // A new window waits a little for the window manager's frame, so
        // that it is first shown where it belongs; the loop goes on.
        if (!w.mapped && FrameAwaited()) {
            w.mapWaits = true;
            if (!m_frameDeadline) m_frameDeadline = std::chrono::steady_clock::now() + kFrameWait;
        } else {
            MapNow(w);
        }
    } else if (!info.visible && (w.mapped || w.mapWaits)) {
        w.mapWaits = false;
        if (w.mapped) XUnmapWindow(m_dpy, w.xid);
        w.mapped = false;
    }
    // The active window takes the keyboard when it becomes active or is
    // shown while active: a dialog is often activated before it is shown.
    const bool shown = info.visible && !info.iconic, wasShown = w.info.visible && !w.info.iconic;
    const bool takesKeyboard = shown && info.active && (!w.info.active || !wasShown);
    w.info = info;
    if (takesKeyboard) Focus(id, w);
}

void X11Driver::MapNow(TopWindow& w) {
    w.iconicByUs = false;
    if (!w.mapped) w.placed = false;
    w.mapped = true;
    w.mapWaits = false;
    XMapRaised(m_dpy, w.xid);
}

// The frame came, or it was waited for long enough: the windows kept back
// are shown where the layer has them now.
void X11Driver::MapWaiting() {
    if (FrameAwaited()) return;
    for (auto& [id, w] : m_windows)
        if (w.mapWaits && w.info.visible && !w.info.iconic) MapNow(w);
}

bool X11Driver::FrameAwaited() const {
    if (m_frameEventQueued) return true;
    if (!m_frameLate || m_frameProbe == 0 || m_lost) return false;
    return !m_frameDeadline || std::chrono::steady_clock::now() < *m_frameDeadline;
}

void X11Driver::Create(TopWindow& w, const TopLevelInfo& info, int width, int height) {
    XSetWindowAttributes a{};
    a.background_pixel = WhitePixel(m_dpy, m_screen);
    a.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask |
                   FocusChangeMask | PropertyChangeMask;
    // A top-level window without a caption is a popup menu: no frame.
    w.popup = info.caption.empty() && info.owner != 0;
    a.override_redirect = w.popup ? True : False;
    w.xid = XCreateWindow(m_dpy, RootWindow(m_dpy, m_screen), info.window.left, info.window.top,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWBackPixel | CWEventMask | CWOverrideRedirect, &a);
    XClassHint cls{const_cast<char*>("quolt"), const_cast<char*>("Quolt")};
    XSetClassHint(m_dpy, w.xid, &cls);
    Atom protocols[] = {m_wmDelete, m_netWmPing};
    XSetWMProtocols(m_dpy, w.xid, protocols, 2);
    SetProcessHints(w);
    SetWmHints(w);
    // Owned windows are the querying dialog and message boxes.
    SetWindowType(w, info.owner != 0);
}

// Mapped by the window manager, in its frame. The frame may differ from the
// look's (a window manager that states none, or draws none around dialogs):
// the layer learns it from the window tree. Then the place the layer asked
// for wins over wherever the window manager put the window meanwhile.
void X11Driver::Framed(std::uintptr_t id, TopWindow& w) {
    if (w.placed) return;
    w.placed = true;
    if (w.popup || w.info.iconic) return;
    const FrameMetrics f = FrameFromTree(w);
    const Rect& client = w.info.client;
    const Rect& window = w.info.window;
    if (f.left != client.left - window.left || f.top != client.top - window.top ||
        f.right != window.right - client.right || f.bottom != window.bottom - client.bottom) {
        InputEvent e;
        e.kind = InputEvent::Kind::Framed;
        e.window = id;
        e.frame = {f.left, f.top, f.right, f.bottom};
        m_events.push_back(e);
        return;  // the layer places it again around its client area
    }
    int x = 0, y = 0;
    Window child;
    if (!XTranslateCoordinates(m_dpy, w.xid, RootWindow(m_dpy, m_screen), 0, 0, &x, &y, &child)) return;
    if (x != client.left || y != client.top) XMoveWindow(m_dpy, w.xid, window.left, window.top);
}

// The frame is the window manager's window that holds ours, below the root.
FrameMetrics X11Driver::FrameFromTree(const TopWindow& w) {
    const Window root = RootWindow(m_dpy, m_screen);
    Window top = w.xid;
    for (;;) {
        Window r, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(m_dpy, top, &r, &parent, &children, &n)) return {0, 0, 0, 0};
        if (children != nullptr) XFree(children);
        if (parent == root || parent == 0) break;
        top = parent;
    }
    Window r;
    int fx, fy, cx, cy;
    unsigned fw, fh, border, depth;
    Window child;
    if (!XGetGeometry(m_dpy, top, &r, &fx, &fy, &fw, &fh, &border, &depth) ||
        !XTranslateCoordinates(m_dpy, w.xid, root, 0, 0, &cx, &cy, &child))
        return {0, 0, 0, 0};
    // The frame's position is its border's outer corner.
    const int outerW = static_cast<int>(fw + 2 * border), outerH = static_cast<int>(fh + 2 * border);
    return {cx - fx, cy - fy, fx + outerW - cx - w.width, fy + outerH - cy - w.height};
}

void X11Driver::Resize(TopWindow& w, int width, int height) {
    if (w.draw != nullptr) XftDrawDestroy(w.draw);
    if (w.back != 0) XFreePixmap(m_dpy, w.back);
    w.back = XCreatePixmap(m_dpy, w.xid, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           static_cast<unsigned>(DefaultDepth(m_dpy, m_screen)));
    w.draw = XftDrawCreate(m_dpy, w.back, DefaultVisual(m_dpy, m_screen), DefaultColormap(m_dpy, m_screen));
    w.width = width;
    w.height = height;
    XResizeWindow(m_dpy, w.xid, static_cast<unsigned>(width), static_cast<unsigned>(height));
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

void X11Driver::Raise(std::uintptr_t id) {
    const auto it = m_windows.find(id);
    if (m_lost || it == m_windows.end() || !it->second.info.visible || it->second.info.iconic) return;
    XRaiseWindow(m_dpy, it->second.xid);
    Focus(id, it->second);
    XFlush(m_dpy);
}

void X11Driver::TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) {
    if (m_lost) return;
    Apply(id, m_windows[id], info);
    XFlush(m_dpy);
}

void X11Driver::TopLevelDestroyed(std::uintptr_t id) {
    const auto it = m_windows.find(id);
    if (it == m_windows.end()) return;
    if (!m_lost) Release(id, it->second);
    m_windows.erase(it);
    if (m_caretDrawnOn == id) m_caretDrawnOn = 0;
    if (m_wantFocus == id) m_wantFocus = 0;
}

// Everything the server holds for one window.
void X11Driver::Release(std::uintptr_t id, TopWindow& w) {
    if (w.draw != nullptr) XftDrawDestroy(w.draw);
    if (w.back != 0) XFreePixmap(m_dpy, w.back);
    if (w.iconPixmap != 0) XFreePixmap(m_dpy, w.iconPixmap);
    if (w.iconMask != 0) XFreePixmap(m_dpy, w.iconMask);
    XDestroyWindow(m_dpy, w.xid);
    if (const auto ic = m_ics.find(id); ic != m_ics.end()) {
        if (ic->second != nullptr) XDestroyIC(ic->second);
        m_ics.erase(ic);
    }
}

X11Driver::TopWindow* X11Driver::FromX(Window xid, std::uintptr_t* id) {
    for (auto& [key, w] : m_windows)
        if (w.xid == xid) {
            if (id != nullptr) *id = key;
            return &w;
        }
    return nullptr;
}

Painter& X11Driver::BeginPaint(std::uintptr_t id, Rect clip) {
    const auto it = m_windows.find(id);
    m_paintClip = {};
    if (it != m_windows.end() && !m_lost) {
        m_paintClip = clip.Intersect({0, 0, it->second.width, it->second.height});
        m_canvas->Target(it->second.back, it->second.draw);
        m_painter->Begin(m_paintClip);
    }
    return *m_painter;
}

void X11Driver::EndPaint(std::uintptr_t id) {
    const auto it = m_windows.find(id);
    if (it == m_windows.end() || m_lost) return;
    m_painter->End();
    m_canvas->Done();
    TopWindow& w = it->second;
    // Only what was painted goes to the window; the caret, if the copy
    // covered it, is drawn again when the screen is presented.
    const Rect r = m_paintClip;
    if (!r.Empty())
        XCopyArea(m_dpy, w.back, w.xid, DefaultGC(m_dpy, m_screen), r.left, r.top, static_cast<unsigned>(r.Width()),
                  static_cast<unsigned>(r.Height()), r.left, r.top);
}

void X11Driver::SetCaret(std::optional<Point> at) { m_caret = at; }

void X11Driver::Present() {
    if (m_lost) return;
    MapWaiting();
    EraseCaret();
    DrawCaret();
    XFlush(m_dpy);
}

void X11Driver::EraseCaret() {
    const auto it = m_windows.find(m_caretDrawnOn);
    m_caretDrawnOn = 0;
    if (it == m_windows.end() || it->second.back == 0) return;
    const Rect r = m_look.CaretRect(m_caretDrawnAt);
    XCopyArea(m_dpy, it->second.back, it->second.xid, DefaultGC(m_dpy, m_screen), r.left, r.top,
              static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), r.left, r.top);
}

// On the window itself, over its back buffer's copy.
void X11Driver::DrawCaret(const TopWindow& w) {
    m_canvas->Target(w.xid, nullptr);
    m_painter->Begin({0, 0, w.width, w.height});
    m_painter->Caret(m_caretDrawnAt);
    m_painter->End();
    m_canvas->Done();
}

// Only the window with the keyboard shows a caret, and only inside it.
void X11Driver::DrawCaret() {
    if (!m_caret) return;
    for (auto& [id, w] : m_windows) {
        if (!w.info.active || !w.info.visible || w.info.iconic || !w.info.client.Contains(*m_caret)) continue;
        m_caretDrawnOn = id;
        m_caretDrawnAt = {m_caret->x - w.info.client.left, m_caret->y - w.info.client.top};
        DrawCaret(w);
        return;
    }
}

}  // namespace ui::display
