// The CLIPBOARD selection: owning it, answering requests for it, and asking
// another owner for its text.
#include <X11/Xatom.h>

#include <chrono>
#include <climits>

#include "app/ui/text/text.h"
#include "app/ui/display/x11/x11_driver.h"

namespace ui::display {

namespace {

// How long another program may take to hand over its selection.
constexpr std::chrono::seconds kSelectionWait{2};

}  // namespace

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
        const std::string& text = req.selection == XA_PRIMARY ? m_selection : m_clipboard;
        XChangeProperty(m_dpy, req.requestor, req.property, req.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        reply.property = req.property;
    }
    XSendEvent(m_dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
}

void X11Driver::SetClipboard(const std::string& text) {
    m_clipboard = text;
    Own(m_clipboardAtom, m_ownClipboard);
}

void X11Driver::SetSelection(const std::string& text) {
    if (m_ownSelection && text == m_selection) return;
    m_selection = text;
    Own(XA_PRIMARY, m_ownSelection);
}

void X11Driver::Own(Atom selection, bool& owned) {
    if (m_lost || m_windows.empty()) return;
    const Window me = m_windows.begin()->second.xid;
    XSetSelectionOwner(m_dpy, selection, me, CurrentTime);
    owned = XGetSelectionOwner(m_dpy, selection) == me;
}

bool X11Driver::Clipboard(std::string& text) {
    InputEvent paste;
    paste.kind = InputEvent::Kind::Paste;
    return AskSelection(m_clipboardAtom, m_clipboard, std::move(paste), text);
}

// Ours, or nobody's, is at hand. Another owner is asked, and the loop goes
// on: an owner that never answers must not freeze the dialog.
bool X11Driver::AskSelection(Atom selection, const std::string& ours, InputEvent event, std::string& text) {
    text.clear();
    if (m_lost || m_windows.empty()) {
        text = ours;
        return true;
    }
    const Window owner = XGetSelectionOwner(m_dpy, selection);
    if (owner == None) return true;
    for (const auto& [id, w] : m_windows)
        if (w.xid == owner) {
            text = ours;
            return true;
        }
    const Window me = m_windows.begin()->second.xid;
    XConvertSelection(m_dpy, selection, m_utf8, m_transfer, me, CurrentTime);
    XFlush(m_dpy);
    // A later request replaces this one; its answer, if it still comes, is
    // taken for the later one only when it is of the same selection.
    m_wanted = SelectionWanted{selection, me, std::move(event), std::chrono::steady_clock::now() + kSelectionWait};
    return false;
}

void X11Driver::SelectionArrived(const XSelectionEvent& notify) {
    if (!m_wanted || notify.requestor != m_wanted->requestor || notify.selection != m_wanted->selection) {
        if (notify.property != None && FromX(notify.requestor, nullptr) != nullptr)
            XDeleteProperty(m_dpy, notify.requestor, notify.property);
        return;
    }
    SelectionWanted wanted = std::move(*m_wanted);
    m_wanted.reset();
    std::string text = ReadTransfer(notify.requestor, notify);
    // Too late: the user has gone on without it.
    if (text.empty() || std::chrono::steady_clock::now() > wanted.deadline) return;
    wanted.event.text = std::move(text);
    m_events.push_back(std::move(wanted.event));
}

// The owner's answer, left in our transfer property.
std::string X11Driver::ReadTransfer(Window me, const XSelectionEvent& notify) {
    if (notify.property == None) return std::string();
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // No more than a paste carries, and a character's worth to cut between
    // characters; the property goes with what is not read.
    constexpr long kLongs = static_cast<long>((kPasteLimit + MB_LEN_MAX + 3) / 4);
    if (XGetWindowProperty(m_dpy, me, m_transfer, 0, kLongs, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    if (after > 0) XDeleteProperty(m_dpy, me, m_transfer);
    text.resize(text::CutAtClusterBoundary(text, kPasteLimit));
    return text;
}

}  // namespace ui::display
