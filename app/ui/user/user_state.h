// The layer's own state: the window table, the z-order, focus and
// activation, the thread's queue and the screen. Internal to app/ui/user.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ui/user/accessibility.h"
#include "app/ui/user/message_queue.h"
#include "app/ui/user/reveal_hold.h"
#include "app/ui/user/window.h"

namespace ui::detail {

struct MenuItem {
    UINT command;
    std::string text;  // empty for a separator
    UINT flags;        // MF_GRAYED as set by the program
};

struct Window {
    std::uintptr_t id = 0;
    std::string className;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;  // children only
    HWND owner = nullptr;   // top-level windows only
    std::vector<HWND> children;
    DWORD style = 0;
    DWORD exStyle = 0;
    int ctrlId = 0;
    std::string text;
    RECT rect;         // parent client coordinates, or the screen's; frame included
    RECT restoreRect;  // while iconic
    // What the window manager draws around it, once it has framed it.
    std::optional<RECT> frame;
    HWND focusBeforeIconic = nullptr;
    // Where the program (or the user) placed it: its centre as a fraction of
    // the work area, kept so that a screen that changes size places it again.
    std::optional<std::pair<double, double>> home;
    LONG_PTR userData = 0;
    std::unique_ptr<WindowExtra> extra;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    HWND lastActivePopup = nullptr;
    std::unique_ptr<std::vector<MenuItem>> systemMenu;
    bool destroying = false;
};

struct InputMessage {
    MSG msg;
    bool shift, ctrl, alt;
    std::string text;  // lParam points at it when the message is taken
};

struct UserState {
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<Window>> graveyard;  // freed once no handler runs
    std::uintptr_t nextId = 0x10;
    std::vector<HWND> zOrder;  // top-level windows, bottom first
    std::map<std::string, WNDPROC> classes;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    MessageQueue queue;
    RevealHold reveal{queue.WakeFd()};
    bool presentedOnce = false;
    display::Driver* driver = nullptr;
    std::deque<InputMessage> input;
    std::string inputText;  // the text of the input message last taken
    bool shift = false, ctrl = false, alt = false;
    bool replacing = false;  // moves that follow the screen, not the program
    // What each top-level window must paint again, in its client
    // coordinates (a frame lies outside them).
    std::map<HWND, RECT> dirty;
    bool presentPending = false;
    // In the owner's client coordinates, so the caret moves with its window
    // (a move does not repaint it).
    std::optional<POINT> caret;
    HWND caretOwner = nullptr;  // the window that placed the caret
    bool caretDrawn = false;    // a text caret, not only the focus's point
    HWND readFirst = nullptr;   // see ReadFirst
    int handlerDepth = 0;
    FocusHook focusHook = nullptr;
    std::string clipboard;
    AccessStatePtr access;  // null unless an accessibility bus is served
};

UserState& State();
Window* Find(HWND hwnd);
inline HWND HandleOf(const Window& w) { return reinterpret_cast<HWND>(w.id); }
inline bool IsTopLevel(const Window& w) { return (w.style & WS_CHILD) == 0; }
bool HasFrame(const Window& w);
RECT ClientRectInWindow(const Window& w);  // client area in window coordinates
RECT ScreenRectOf(const Window& w);
RECT ClientScreenRect(const Window& w);
void NotifyDriver(const Window& w);
void ActivateAfterHide(HWND hidden);
void RouteInput(const display::InputEvent& event);
// True for a visible, enabled window of a top-level that is not an ended
// modal run: the windows that input may reach.
bool AcceptsInput(HWND hwnd);
// The window that takes input for top: top itself, or the box that blocks it.
HWND InputWindowFor(HWND top);
// Activates and raises InputWindowFor(top).
void BringInputWindowForward(HWND top);
void PaintTopLevel(HWND hwnd);
// Where the caret stands now on the screen, wherever its window has moved
// since it was placed; nullopt when none is shown.
std::optional<POINT> CaretOnScreen();
HWND NextDirtyTopLevel();
// Marks part of a window (its client coordinates), or all of it with its
// frame, to be painted again.
void MarkDirty(HWND hwnd, const RECT* part = nullptr);
// Tells the driver the stacking of the top-level windows.
void ZOrderChanged();
void PlaceIconic(Window& w);
void ReplaceInWorkArea();
// The driver's frame changed from before: each framed window keeps its
// client area and takes the new frame around it, then goes back to its place.
void RefitFrames(display::FrameMetrics before);
// Shows the window that the reveal hold keeps back, now.
void RevealHeld();
void RememberHome(Window& w);
// Whether the program places top-level windows on this screen; where the
// compositor does, the layer centres, clamps and remembers nothing.
bool ProgramPlaces();
// Where the focus stands for a reader, in screen coordinates: a text read
// first, else the caret or the point the focused control placed, else its
// client origin.
std::optional<POINT> FocusPoint();

// The system menu's popup; returns the command chosen, or 0.
UINT TrackSystemMenu(HWND hwnd);
// The system menu's Move, with the keyboard, until Enter, Esc or a press.
void TrackKeyboardMove(HWND hwnd);

}  // namespace ui::detail
