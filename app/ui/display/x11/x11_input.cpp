// X events turned into the input events of the layer above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "app/ui/display/pixel/keysym_keys.h"
#include "app/ui/display/x11/x11_driver.h"

namespace ui::display {

void X11Driver::Translate(XEvent& ev) {
    std::uintptr_t id = 0;
    TopWindow* w = FromX(ev.xany.window, &id);
    switch (ev.type) {
    case SelectionRequest: AnswerSelectionRequest(ev.xselectionrequest); return;
    case SelectionNotify: SelectionArrived(ev.xselection); return;
    case PropertyNotify:
        if (m_frameProbe != 0 && ev.xproperty.window == m_frameProbe) {
            FrameArrived(ev.xproperty);
            return;
        }
        break;
    case SelectionClear:
        (ev.xselectionclear.selection == XA_PRIMARY ? m_ownSelection : m_ownClipboard) = false;
        return;
    default: break;
    }
    if (w == nullptr) return;
    switch (ev.type) {
    case Expose: Exposed(*w, ev.xexpose); break;
    case KeyPress: KeyPressed(id, *w, ev.xkey); break;
    case ButtonPress:
    case ButtonRelease: ButtonChanged(id, ev.xbutton); break;
    case ClientMessage: ClientMessaged(id, ev.xclient); break;
    case UnmapNotify: Unmapped(id, *w); break;
    case MapNotify: Mapped(id, *w); break;
    case FocusIn: FocusedIn(id, *w, ev.xfocus); break;
    case ConfigureNotify: Configured(id, *w, ev.xconfigure); break;
    default: break;
    }
}

void X11Driver::Exposed(TopWindow& w, const XExposeEvent& ev) {
    // Only what was exposed comes back, from the back buffer.
    if (w.back != 0)
        XCopyArea(m_dpy, w.back, w.xid, DefaultGC(m_dpy, m_screen), ev.x, ev.y, static_cast<unsigned>(ev.width),
                  static_cast<unsigned>(ev.height), ev.x, ev.y);
    if (m_caretDrawnOn != 0 && m_windows[m_caretDrawnOn].xid == w.xid) DrawCaret(m_windows[m_caretDrawnOn]);
}

XIC X11Driver::InputContext(std::uintptr_t id, const TopWindow& w) {
    // Opening the input method reads the locale's whole Compose table: a
    // third of start-up and near a megabyte, so it waits for the first key
    // that may type.
    if (!m_imOpened) {
        m_imOpened = true;
        // Only the input method reads Xlib's locale files and XMODIFIERS.
        XSetLocaleModifiers("");
        m_im = XOpenIM(m_dpy, nullptr, nullptr, nullptr);
    }
    XIC& ic = m_ics[id];
    if (ic == nullptr && m_im != nullptr)
        ic = XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, w.xid,
                       XNFocusWindow, w.xid, nullptr);
    return ic;
}

void X11Driver::KeyPressed(std::uintptr_t id, const TopWindow& w, XKeyEvent& key) {
    const auto plain = static_cast<std::uint32_t>(XLookupKeysym(&key, 0));
    XIC ic = m_imOpened || MayType(plain) ? InputContext(id, w) : nullptr;
    char buf[64];
    KeySym sym = NoSymbol;
    Status status = 0;
    int n;
    if (ic != nullptr) {
        n = Xutf8LookupString(ic, &key, buf, sizeof buf - 1, &sym, &status);
    } else if (!MayType(plain)) {
        // A key that types nothing needs only its keysym: XLookupString's
        // first call loads Xlib's converters for the locale, which reads
        // its files and holds their tables to the end of the run.
        unsigned consumed = 0;
        if (!XkbLookupKeySym(m_dpy, static_cast<KeyCode>(key.keycode), key.state, &consumed, &sym)) sym = NoSymbol;
        n = 0;
    } else {
        n = XLookupString(&key, buf, sizeof buf - 1, &sym, nullptr);
    }
    PressedKey press;
    press.keysym = static_cast<std::uint32_t>(sym);
    press.plainKeysym = plain;
    press.text = std::string_view(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    press.shift = (key.state & ShiftMask) != 0;
    press.ctrl = (key.state & ControlMask) != 0;
    press.alt = (key.state & Mod1Mask) != 0;
    InputEvent e = WindowEvent(InputEvent::Kind::Key, id);
    if (!KeyEventFor(press, e)) return;
    m_events.push_back(std::move(e));
}

void X11Driver::ButtonChanged(std::uintptr_t id, const XButtonEvent& button) {
    const bool press = button.type == ButtonPress;
    InputEvent e = WindowEvent(press ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, id);
    e.pt = {button.x, button.y};
    e.shift = (button.state & ShiftMask) != 0;
    switch (button.button) {
    case Button1: break;
    case Button2: {
        // A middle click drops the primary selection there, as X programs
        // do: at once when it is at hand, else once its owner answers.
        if (!press) return;
        e.kind = InputEvent::Kind::PasteSelection;
        std::string text;
        if (!AskSelection(XA_PRIMARY, m_selection, e, text) || text.empty()) return;
        e.text = std::move(text);
        break;
    }
    case Button4:
    case Button5:
        if (!press) return;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = button.button == Button4 ? 1 : -1;
        break;
    default: return;
    }
    m_events.push_back(std::move(e));
}

void X11Driver::ClientMessaged(std::uintptr_t id, const XClientMessageEvent& message) {
    if (message.message_type != m_wmProtocols) return;
    const Atom protocol = static_cast<Atom>(message.data.l[0]);
    if (protocol == m_wmDelete) m_events.push_back(WindowEvent(InputEvent::Kind::Close, id));
    else if (protocol == m_netWmPing) Pinged(message);
}

// Answering the ping tells the window manager that the program is alive.
void X11Driver::Pinged(const XClientMessageEvent& message) {
    XEvent reply{};
    reply.xclient = message;
    reply.xclient.window = RootWindow(m_dpy, m_screen);
    XSendEvent(m_dpy, RootWindow(m_dpy, m_screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
}

void X11Driver::Unmapped(std::uintptr_t id, TopWindow& w) {
    w.viewable = false;
    // Unmapped by the window manager, not by us: minimised.
    if (w.mapped && w.info.visible && !w.info.iconic) {
        w.iconicByUs = true;
        m_events.push_back(WindowEvent(InputEvent::Kind::Iconify, id));
    }
}

void X11Driver::Mapped(std::uintptr_t id, TopWindow& w) {
    w.viewable = true;
    Framed(id, w);
    if (m_wantFocus == id) {
        m_wantFocus = 0;
        XSetInputFocus(m_dpy, w.xid, RevertToParent, CurrentTime);
    }
    if (w.info.iconic) {
        w.iconicByUs = false;
        m_events.push_back(WindowEvent(InputEvent::Kind::Restore, id));
    }
}

// The window manager gave the focus to a window the layer did not activate:
// a click on its frame, a task switcher, a restored group. The layer decides
// who has the keyboard.
void X11Driver::FocusedIn(std::uintptr_t id, const TopWindow& w, const XFocusChangeEvent& focus) {
    if (focus.detail == NotifyPointer || focus.detail == NotifyInferior || w.info.active) return;
    m_events.push_back(WindowEvent(InputEvent::Kind::Activate, id));
}

// Moves by the window manager, as the client's place on the root window.
// Until the window is mapped and framed, the reports are of the window
// manager's framing, not moves: the place the layer asked for stands.
void X11Driver::Configured(std::uintptr_t id, TopWindow& w, const XConfigureEvent& configure) {
    if (!w.placed) return;
    int x = configure.x, y = configure.y;
    if (!configure.send_event) {
        // Real events are relative to the frame; only synthetic ones carry root coordinates.
        Window child;
        if (!XTranslateCoordinates(m_dpy, w.xid, RootWindow(m_dpy, m_screen), 0, 0, &x, &y, &child)) return;
    }
    const int dx = x - w.info.client.left, dy = y - w.info.client.top;
    if (dx == 0 && dy == 0) return;
    w.info.client = w.info.client.Offset(dx, dy);
    w.info.window = w.info.window.Offset(dx, dy);
    InputEvent e = WindowEvent(InputEvent::Kind::Moved, id);
    e.pt = {x, y};
    m_events.push_back(std::move(e));
}

}  // namespace ui::display
