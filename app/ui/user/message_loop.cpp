// Sending, posting, getting and dispatching messages, and the default
// window procedure.

#include "app/ui/user/text_reply.h"
#include "app/ui/user/user_state.h"

namespace ui {

using detail::Find;
using detail::State;

namespace {

// Counts handlers on the stack, so destroyed windows are freed only when no
// handler can still be using them.
struct HandlerScope {
    HandlerScope() { ++State().handlerDepth; }
    ~HandlerScope() { --State().handlerDepth; }
};

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto* w = Find(hwnd);
    if (w == nullptr || w->proc == nullptr) return 0;
    const WNDPROC proc = w->proc;
    HandlerScope scope;
    return proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    State().queue.Post(MSG{hwnd, msg, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int exitCode) { State().queue.PostQuit(exitCode); }

bool KeyIsDown(unsigned vk) {
    const auto& s = State();
    switch (vk) {
    case VK_SHIFT: return s.routing.shift;
    case VK_CONTROL: return s.routing.ctrl;
    case VK_MENU: return s.routing.alt;
    default: return false;
    }
}

bool HasPostedMessage() { return !State().queue.Empty(); }

bool QuitPending(int* exitCode) { return State().queue.QuitPending(exitCode); }

bool DiscardQueue(int* quitCode) {
    auto& s = State();
    MSG m;
    while (s.queue.TakePosted(m)) {
    }
    s.routing.input.clear();
    s.paint.dirty.clear();
    s.paint.frameCheck.clear();
    s.table.graveyard.clear();
    int code = 0;
    const bool quit = s.queue.TakeQuit(code);
    if (quitCode != nullptr) *quitCode = code;
    return quit;
}

BOOL GetMessage(MSG* msg) {
    auto& s = State();
    for (;;) {
        if (s.handlerDepth == 0) s.table.graveyard.clear();
        MSG m;
        if (s.queue.TakePosted(m)) {
            if (m.hwnd != nullptr && !IsWindow(m.hwnd)) continue;  // its window is gone
            *msg = m;
            return TRUE;
        }
        int code;
        if (s.queue.TakeQuit(code)) {
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(code), 0};
            return FALSE;
        }
        if (!s.routing.input.empty()) {
            const detail::InputMessage in = s.routing.input.front();
            s.routing.input.pop_front();
            if (!IsWindow(in.msg.hwnd)) continue;
            s.routing.shift = in.shift;
            s.routing.ctrl = in.ctrl;
            s.routing.alt = in.alt;
            *msg = in.msg;
            if (!in.text.empty()) {
                s.routing.inputText = in.text;
                msg->lParam = reinterpret_cast<LPARAM>(s.routing.inputText.c_str());
            }
            return TRUE;
        }
        // While a window's reveal is held nothing is shown, so nothing is
        // painted either: a window that closes within the hold leaves only
        // its lasting effects to be painted, once.
        HWND dirty = s.paint.reveal.Held() == nullptr ? detail::NextDirtyTopLevel() : nullptr;
        if (dirty != nullptr) {
            // Input that has arrived already goes first, an event at a time
            // so each finds the focus its predecessor left: a burst of keys
            // paints once.
            display::InputEvent event;
            if (s.driver->TakePending(event)) {
                detail::RouteInput(event);
                continue;
            }
            *msg = MSG{dirty, WM_PAINT, 0, 0};
            return TRUE;
        }
        if (s.driver == nullptr) {
            WaitReadable(s.queue.WakeFd());
            s.queue.ConsumeWake();
            continue;
        }
        if (s.paint.reveal.Due()) {
            detail::RevealHeld();
            continue;  // its paint, if any, comes first
        }
        // While a window's reveal is held, what it changes in the others
        // (its owner made inactive) waits too: a window that closes within
        // the hold leaves only its lasting effects to be shown.
        if (s.paint.presentPending && s.paint.reveal.Held() == nullptr) {
            s.driver->SetCaret(s.paint.caretDrawn ? detail::CaretOnScreen() : std::nullopt);
            s.driver->SetFocusPoint(detail::FocusPoint());
            s.driver->Present();
            s.paint.presentPending = false;
            s.paint.presentedOnce = true;
        }
        // What the bus has already delivered is served before the wait,
        // which sees only what is still to be read; what serving it posted
        // is taken first, as no wake-up tells of it.
        detail::ServeAccessibility();
        if (s.queue.HasOwnPosts()) continue;
        display::InputEvent event;
        if (s.driver->Wait(s.paint.reveal.WaitFd(), event)) {
            detail::RouteInput(event);
        } else {
            s.queue.ConsumeWake();
            s.paint.reveal.ConsumeTimer();
            detail::ServeAccessibility();
        }
    }
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    if (msg->message == WM_PAINT && State().paint.dirty.count(msg->hwnd) != 0) {
        detail::PaintTopLevel(msg->hwnd);
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* w = Find(hwnd);
    if (w == nullptr) return 0;
    switch (msg) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->text = text != nullptr ? text : "";
        detail::NotifyDriver(*w);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_GETTEXT: return detail::AnswerGetText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: {
        if (auto* p = DcPainter(reinterpret_cast<HDC>(wParam))) {
            RECT r;
            GetClientRect(hwnd, &r);
            const POINT o = DcOffset(reinterpret_cast<HDC>(wParam));
            p->Face(r.Offset(o.x, o.y));
        }
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETICON: {
        HICON old = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
        (wParam == ICON_BIG ? w->iconBig : w->iconSmall) = reinterpret_cast<HICON>(lParam);
        detail::NotifyDriver(*w);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
    case WM_QUERYDRAGICON: return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F1 && !KeyIsDown(VK_SHIFT) && !KeyIsDown(VK_CONTROL) && !KeyIsDown(VK_MENU)) {
            SendMessage(hwnd, WM_HELP, 0, 0);
            return 0;
        }
        if (wParam == VK_RETURN && IsIconic(hwnd)) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
            return 0;
        }
        return 0;
    case WM_HELP:
        // Help travels up to the top-level window, then to its owner.
        if (HWND up = GetParent(hwnd)) return SendMessage(up, WM_HELP, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE:
            if ((w->style & WS_MINIMIZEBOX) != 0) ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_MOVE: detail::TrackKeyboardMove(hwnd); return 0;
        case SC_KEYMENU:
            if (UINT cmd = detail::TrackSystemMenu(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, cmd, 0);
            return 0;
        default: return 0;
        }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && GetFocus() == nullptr) SetFocus(hwnd);
        return 0;
    default: return 0;
    }
}

}  // namespace ui
