// What the window manager is told about a window: its title, fixed size,
// dialog functions and owner.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstring>

#include "app/ui/display/x11/x11_driver.h"

namespace ui::display {

void X11Driver::SetHints(TopWindow& w, const TopLevelInfo& info) {
    SetTitle(w, info.caption);
    SetSizeHints(w, info);
    SetDialogFunctions(w, info.minimizeBox);
    if (info.owner != 0) SetOwner(w, info.owner);
    // A window without an icon of its own (a dialog, a message box) shows
    // the program's.
    const IconResource* icon = info.icon != nullptr && info.icon->large.rows != nullptr ? info.icon : nullptr;
    if (icon != nullptr && m_programIcon == nullptr) m_programIcon = icon;
    if (icon == nullptr) icon = m_programIcon;
    if (icon != nullptr) SetIcon(w, *icon);
}

// The title is also the name shown for the window when it is iconified.
void X11Driver::SetTitle(TopWindow& w, const std::string& title) {
    for (const Atom name : {m_netWmName, m_netWmIconName})
        XChangeProperty(m_dpy, w.xid, name, m_utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XStoreName(m_dpy, w.xid, title.c_str());
    XSetIconName(m_dpy, w.xid, title.c_str());
}

// An unmapped window leads the program's group: window managers treat the
// lookup dialog, the querying dialog and the boxes, even one owned by no
// window, as one application's.
void X11Driver::CreateGroupLeader() {
    XSetWindowAttributes a{};
    m_leader = XCreateWindow(m_dpy, RootWindow(m_dpy, m_screen), -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                             CopyFromParent, 0, &a);
    XClassHint cls{const_cast<char*>("quolt"), const_cast<char*>("Quolt")};
    XSetClassHint(m_dpy, m_leader, &cls);
    XWMHints* hints = XAllocWMHints();
    hints->flags = WindowGroupHint;
    hints->window_group = m_leader;
    XSetWMHints(m_dpy, m_leader, hints);
    XFree(hints);
}

void X11Driver::SetSizeHints(TopWindow& w, const TopLevelInfo& info) {
    XSizeHints* size = XAllocSizeHints();
    size->flags = PMinSize | PMaxSize | PPosition | USPosition;
    size->x = info.window.left;
    size->y = info.window.top;
    size->min_width = size->max_width = info.client.Width();
    size->min_height = size->max_height = info.client.Height();
    XSetWMNormalHints(m_dpy, w.xid, size);
    XFree(size);
}

void X11Driver::SetDialogFunctions(TopWindow& w, bool minimizeBox) {
    // No maximise, no resize: the functions and decorations a dialog has.
    constexpr long kFuncMove = 4, kFuncMinimize = 8, kFuncClose = 32;
    constexpr long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32;
    const long hints[5] = {1 | 2, kFuncMove | kFuncClose | (minimizeBox ? kFuncMinimize : 0),
                           kDecorBorder | kDecorTitle | kDecorMenu | (minimizeBox ? kDecorMinimize : 0), 0, 0};
    XChangeProperty(m_dpy, w.xid, m_motifHints, m_motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

// What ties the window to this process, for task managers and xkill.
void X11Driver::SetProcessHints(TopWindow& w) {
    const long pid = static_cast<long>(getpid());
    XChangeProperty(m_dpy, w.xid, m_netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        XTextProperty machine{reinterpret_cast<unsigned char*>(host), XA_STRING, 8, std::strlen(host)};
        XSetWMClientMachine(m_dpy, w.xid, &machine);
    }
}

// Dialogs and boxes are not to be minimised or maximised on their own.
void X11Driver::SetWindowType(TopWindow& w, bool dialog) {
    XChangeProperty(m_dpy, w.xid, m_netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(dialog ? &m_netWmWindowTypeDialog : &m_netWmWindowTypeNormal),
                    1);
}

void X11Driver::SetOwner(TopWindow& w, std::uintptr_t owner) {
    const auto it = m_windows.find(owner);
    if (it != m_windows.end()) XSetTransientForHint(m_dpy, w.xid, it->second.xid);
    XChangeProperty(m_dpy, w.xid, m_netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&m_netWmStateModal), 1);
}

}  // namespace ui::display
