// An owner of a selection that answers only when told to, for the X11
// cases of programs that never answer:
//   quolt_x11_slow_owner SELECTION TEXT READY_FILE
// takes SELECTION (CLIPBOARD, PRIMARY, or WM_S0 as a window manager would),
// creates READY_FILE once it owns it, and holds every request it gets: for
// the selection's text, and as WM_S0's owner each _NET_REQUEST_FRAME_EXTENTS.
// On SIGUSR1 it answers what it holds, and at once from then on: the text is
// TEXT; frame extents are TEXT's four numbers (left, right, top, bottom).
// It runs until it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

struct Held {
    bool frame = false;
    XSelectionRequestEvent request{};
    Window window = 0;  // for frame extents
};

void AnswerRequest(Display* dpy, const XSelectionRequestEvent& req, const char* text) {
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    const Atom targets = XInternAtom(dpy, "TARGETS", False);
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = None;
    if (req.target == targets) {
        const Atom list[] = {targets, utf8, XA_STRING};
        XChangeProperty(dpy, req.requestor, req.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 3);
        reply.property = req.property;
    } else if (req.target == utf8 || req.target == XA_STRING) {
        XChangeProperty(dpy, req.requestor, req.property, req.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
        reply.property = req.property;
    }
    XSendEvent(dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
}

void AnswerFrame(Display* dpy, Window w, const char* text) {
    long extents[4] = {0, 0, 0, 0};
    std::istringstream in(text);
    for (long& v : extents) in >> v;
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(extents), 4);
}

void Answer(Display* dpy, const Held& h, const char* text) {
    if (h.frame) AnswerFrame(dpy, h.window, text);
    else AnswerRequest(dpy, h.request, text);
    XFlush(dpy);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const char* text = argv[2];
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, nullptr);
    const int sfd = signalfd(-1, &usr1, 0);
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr || sfd < 0) return 2;
    const Window root = DefaultRootWindow(dpy);
    const Atom selection = XInternAtom(dpy, argv[1], False);
    const Atom requestFrame = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
    const bool manager = std::strncmp(argv[1], "WM_S", 4) == 0;
    // A window of its own to own the selection; a manager's takes a real
    // time stamp, got from a property change, as the previous one expects.
    const Window me = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, me, PropertyChangeMask);
    XChangeProperty(dpy, me, XA_WM_NAME, XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char*>("x"), 1);
    XEvent ev;
    XWindowEvent(dpy, me, PropertyChangeMask, &ev);
    if (manager) XSelectInput(dpy, root, SubstructureNotifyMask);
    XSetSelectionOwner(dpy, selection, me, ev.xproperty.time);
    if (XGetSelectionOwner(dpy, selection) != me) return 1;
    if (FILE* f = std::fopen(argv[3], "w")) std::fclose(f);
    std::vector<Held> held;
    bool answering = false;
    for (;;) {
        while (XPending(dpy) > 0) {
            XNextEvent(dpy, &ev);
            Held h;
            if (ev.type == SelectionRequest) {
                h.request = ev.xselectionrequest;
            } else if (manager && ev.type == ClientMessage && ev.xclient.message_type == requestFrame) {
                h.frame = true;
                h.window = ev.xclient.window;
            } else {
                continue;
            }
            if (answering) Answer(dpy, h, text);
            else held.push_back(h);
        }
        pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {sfd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents & POLLIN) {
            signalfd_siginfo info;
            if (read(sfd, &info, sizeof info) > 0) {
                answering = true;
                for (const Held& h : held) Answer(dpy, h, text);
                held.clear();
            }
        }
    }
}
