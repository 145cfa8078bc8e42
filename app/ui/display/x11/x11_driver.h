// One X window per top-level window, drawn through Xft into back buffers;
// the X connection and the wake-up in one blocking poll.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/display/driver.h"
#include "app/ui/display/icon_image.h"
#include "app/ui/display/signals/signal_wait.h"
#include "app/ui/display/x11/x11_fonts.h"
#include "app/ui/display/x11/x11_colours.h"
#include "app/ui/display/x11/x11_look.h"
#include "app/ui/display/x11/x11_canvas.h"
#include "app/ui/display/pixel/pixel_painter.h"

namespace ui::display {

class X11Driver final : public Driver {
public:
    // Null when no display is reachable.
    static std::unique_ptr<X11Driver> Open(std::string& whyNot);
    ~X11Driver() override;

    const Look& GetLook() override { return m_look; }
    Rect ScreenRect() override;
    Rect WorkArea() override;
    void TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) override;
    void TopLevelDestroyed(std::uintptr_t id) override;
    // The window manager stacks the windows; activation raises them.
    void Restack(const std::vector<std::uintptr_t>&) override {}
    Painter& BeginPaint(std::uintptr_t id, Rect clip) override;
    void EndPaint(std::uintptr_t id) override;
    void SetCaret(std::optional<Point> at) override;
    void Present() override;
    bool Wait(int wakeFd, InputEvent& event) override;
    bool TakePending(InputEvent& event) override;
    void SetClipboard(const std::string& text) override;
    bool Clipboard(std::string& text) override;
    void SetSelection(const std::string& text) override;
    void Raise(std::uintptr_t id) override;
    std::optional<std::string> AccessibilityBus() override;

private:
    struct TopWindow {
        Window xid = 0;
        Pixmap back = 0;
        Pixmap iconPixmap = 0;
        Pixmap iconMask = 0;
        const IconResource* icon = nullptr;  // the one it shows
        XftDraw* draw = nullptr;
        int width = 0, height = 0;
        TopLevelInfo info;
        bool mapped = false;
        bool viewable = false;  // mapped as the window manager reports it
        bool iconicByUs = false;
        bool popup = false;    // override-redirect: no frame, placed as asked
        bool placed = false;   // mapped and framed since we last mapped it
        bool mapWaits = false;  // visible for the layer, kept back for the frame
    };

    X11Driver(Display* dpy, std::unique_ptr<FontSet> fonts, int scale, Window frameProbe);
    bool ConnectionLost();
    // Translates every event Xlib has already read.
    void TranslateRead();
    void EndRun(int status);

    // Window management (x11_windows.cpp).
    void Apply(std::uintptr_t id, TopWindow& w, const TopLevelInfo& info);
    void Create(TopWindow& w, const TopLevelInfo& info, int width, int height);
    void Resize(TopWindow& w, int width, int height);
    void MapNow(TopWindow& w);
    void MapWaiting();
    // Whether new windows still wait for the window manager's frame.
    bool FrameAwaited() const;
    // Milliseconds the wait may block before windows stop waiting for it, or -1.
    int FrameWaitLeft() const;
    void Focus(std::uintptr_t id, TopWindow& w);
    void Framed(std::uintptr_t id, TopWindow& w);
    FrameMetrics FrameFromTree(const TopWindow& w);
    FrameMetrics TakeFrameExtents();
    bool ReadFrameExtents(FrameMetrics& frame);
    void FrameArrived(const XPropertyEvent& property);
    bool PopEvent(InputEvent& event);
    void Release(std::uintptr_t id, TopWindow& w);
    TopWindow* FromX(Window xid, std::uintptr_t* id);

    // Window-manager hints (x11_wm_hints.cpp) and icons (x11_icons.cpp).
    void SetHints(TopWindow& w, const TopLevelInfo& info);
    void SetTitle(TopWindow& w, const std::string& title);
    void SetSizeHints(TopWindow& w, const TopLevelInfo& info);
    void SetDialogFunctions(TopWindow& w, bool minimizeBox);
    void SetOwner(TopWindow& w, std::uintptr_t owner);
    void SetProcessHints(TopWindow& w);
    void SetWindowType(TopWindow& w, bool dialog);
    void SetIcon(TopWindow& w, const IconResource& icon);
    void SetIconPixmaps(TopWindow& w, const IconImage& img);
    void SetWmHints(TopWindow& w);
    void CreateGroupLeader();

    // Input translation (x11_input.cpp).
    void Translate(XEvent& ev);
    void Exposed(TopWindow& w, const XExposeEvent& ev);
    XIC InputContext(std::uintptr_t id, const TopWindow& w);
    void KeyPressed(std::uintptr_t id, const TopWindow& w, XKeyEvent& key);
    void ButtonChanged(std::uintptr_t id, const XButtonEvent& button);
    void ClientMessaged(std::uintptr_t id, const XClientMessageEvent& message);
    void Unmapped(std::uintptr_t id, TopWindow& w);
    void Mapped(std::uintptr_t id, TopWindow& w);
    void FocusedIn(std::uintptr_t id, const TopWindow& w, const XFocusChangeEvent& focus);
    void Configured(std::uintptr_t id, TopWindow& w, const XConfigureEvent& configure);
    void Pinged(const XClientMessageEvent& message);

    // The caret, drawn on the active window itself, never into its back buffer.
    void EraseCaret();
    void DrawCaret();
    void DrawCaret(const TopWindow& w);

    // The CLIPBOARD and PRIMARY selections (x11_clipboard.cpp).
    void AnswerSelectionRequest(const XSelectionRequestEvent& req);
    void Own(Atom selection, bool& owned);
    bool AskSelection(Atom selection, const std::string& ours, InputEvent event, std::string& text);
    void SelectionArrived(const XSelectionEvent& notify);
    std::string ReadTransfer(Window me, const XSelectionEvent& notify);

    Display* m_dpy;
    int m_screen;
    std::unique_ptr<FontSet> m_fonts;
    X11Colours m_colours;
    X11Look m_look;
    std::unique_ptr<X11Canvas> m_canvas;
    std::unique_ptr<PixelPainter> m_painter;
    Rect m_paintClip;  // of the paint in progress, in its window
    XIM m_im = nullptr;
    bool m_imOpened = false;  // the input method is opened with the first key
    std::map<std::uintptr_t, XIC> m_ics;
    std::map<std::uintptr_t, TopWindow> m_windows;
    std::deque<InputEvent> m_events;
    std::optional<Point> m_caret;      // screen coordinates
    std::uintptr_t m_caretDrawnOn = 0;  // the window it is drawn on, or 0
    Point m_caretDrawnAt;               // where, in that window's coordinates
    // Every window of the program is in the group this unmapped window leads.
    Window m_leader = 0;
    // The first window icon given, shown by windows that have none of their own.
    const IconResource* m_programIcon = nullptr;
    Window m_frameProbe = 0;  // asked for the frame extents, answer not yet taken
    bool m_frameLate = false;  // the look went on with no frame before the answer
    std::optional<FrameMetrics> m_frameKnown;  // answered before the look asked
    bool m_frameEventQueued = false;           // FrameChanged is on its way to the layer
    // How long a new window is kept back for the frame. A window manager
    // takes requests in order, so it answers before it would show the
    // window anyway: waiting costs a working one nothing, even a loaded one.
    // One that never answers delays the first window this much, and the
    // loop not at all.
    static constexpr std::chrono::milliseconds kFrameWait{500};
    std::optional<std::chrono::steady_clock::time_point> m_frameDeadline;
    FrameMetrics m_frameAnswer{0, 0, 0, 0};    // for the look, with the FrameChanged event
    std::optional<Rect> m_workArea;  // until the next wait
    std::uintptr_t m_wantFocus = 0;  // active, waiting to be mapped before it takes the focus
    std::string m_clipboard;
    bool m_ownClipboard = false;
    std::string m_selection;
    bool m_ownSelection = false;
    // A selection asked of another program: its answer becomes the event,
    // with the text, unless it comes after the deadline.
    struct SelectionWanted {
        Atom selection = None;
        Window requestor = 0;
        InputEvent event;
        std::chrono::steady_clock::time_point deadline;
    };
    std::optional<SelectionWanted> m_wanted;
    bool m_lost = false;
    SignalWait m_signals;  // the signals that end the program, in the wait
    bool m_ending = false;
    int m_endStatus = 0;
    Atom m_wmDelete, m_wmProtocols, m_netWmName, m_utf8, m_netWmIcon, m_netWmState, m_netWmStateModal,
        m_clipboardAtom, m_targets, m_netWorkarea, m_transfer, m_motifHints, m_netActiveWindow, m_netWmPing,
        m_netWmPid, m_netWmWindowType, m_netWmWindowTypeDialog, m_netWmWindowTypeNormal, m_netFrameExtents,
        m_netWmIconName;
};

}  // namespace ui::display
