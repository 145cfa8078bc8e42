// One xdg_toplevel (or, for a menu, an xdg_popup) per top-level window,
// painted into shared-memory buffers; the compositor's connection, the
// layer's wake-up and the signals in one blocking poll.
#pragma once

#include <wayland-client.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/display/driver.h"
#include "app/ui/display/pixel/field_noting_painter.h"
#include "app/ui/display/pixel/font_set.h"
#include "app/ui/display/pixel/text_field_areas.h"
#include "app/ui/display/signals/signal_wait.h"
#include "app/ui/display/wayland/wayland_buffers.h"
#include "app/ui/display/wayland/wayland_globals.h"
#include "app/ui/display/wayland/wayland_host.h"
#include "app/ui/display/wayland/wayland_input.h"
#include "app/ui/display/wayland/wayland_look.h"
#include "app/ui/display/wayland/wayland_painter.h"

namespace ui::display {

// A side the compositor states (an output's, the bounds'), kept to what a
// screen can be: a negative or giant one would make the layer's screen and
// work area nonsense, and their buffers past any memory.
inline int ScreenSide(std::int32_t side) { return std::clamp(side, 0, 1 << 15); }

// A scale the compositor states, likewise: the cursor's theme is loaded at
// its size and a buffer's sides are multiplied by it, so a giant one would
// overflow them. No screen is denser than this.
constexpr int kMostScale = 32;

class WaylandDriver final : public Driver, public WaylandHost {
public:
    // Null, with the reason, when no compositor is named or none answers.
    static std::unique_ptr<WaylandDriver> Open(std::string& whyNot);
    ~WaylandDriver() override;

    const Look& GetLook() override { return *m_look; }
    Rect ScreenRect() override;
    Rect WorkArea() override;
    // A compositor tells no client where its windows are: it places them,
    // a dialog over the owner it names.
    Placement WhoPlaces() const override { return Placement::Compositor; }
    void TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) override;
    void TopLevelDestroyed(std::uintptr_t id) override;
    // The compositor stacks the windows; activation raises them.
    void Restack(const std::vector<std::uintptr_t>&) override {}
    Painter& BeginPaint(std::uintptr_t id, Rect clip) override;
    void EndPaint(std::uintptr_t id) override;
    void SetCaret(std::optional<Point> at) override { m_caret = at; }
    void Present() override;
    bool Wait(int wakeFd, InputEvent& event) override;
    bool TakePending(InputEvent& event) override;
    void SetClipboard(const std::string& text) override;
    bool Clipboard(std::string& text) override;
    void SetSelection(const std::string& text) override;
    void Raise(std::uintptr_t id) override;
    std::optional<std::string> AccessibilityBus() override { return ""; }

    // WaylandHost, for the input side.
    wl_display* Connection() const override { return m_dpy; }
    const WaylandGlobals& Globals() const override { return m_globals; }
    std::uintptr_t WindowOf(wl_surface* surface) override;
    Point ClientPoint(std::uintptr_t id, double surfaceX, double surfaceY) override;
    bool IsActive(std::uintptr_t id) override;
    bool IsPopup(std::uintptr_t id) override;
    int ScaleOf(std::uintptr_t id) override;
    bool OverTextField(std::uintptr_t id, Point client) override { return m_fields.Contains(id, client); }
    void Push(InputEvent event) override { m_events.push_back(std::move(event)); }
    void Pressed(std::uintptr_t window, Point client, std::uint32_t serial) override;

private:
    struct Output {
        WaylandDriver* driver = nullptr;
        wl_output* output = nullptr;
        std::uint32_t name = 0;
        int scale = 1;
        Size mode;      // pixels
        Size logical;   // as xdg-output states it, else none
        zxdg_output_v1* xdg = nullptr;
        Size told;      // the size the layer knows of
        // Its properties are all sent: the screen the layer lays out on may
        // have changed.
        void Changed();
    };

    struct TopWindow {
        std::uintptr_t id = 0;
        wl_surface* surface = nullptr;
        xdg_surface* xdg = nullptr;
        xdg_toplevel* toplevel = nullptr;
        xdg_popup* popup = nullptr;
        zxdg_toplevel_decoration_v1* decoration = nullptr;
        wp_viewport* viewport = nullptr;
        wp_fractional_scale_v1* fractional = nullptr;
        xdg_activation_token_v1* token = nullptr;
        std::unique_ptr<SurfaceBuffers> buffers;
        wl_callback* frameDone = nullptr;  // the compositor's go for the next commit
        TopLevelInfo info;
        bool isPopup = false;
        bool shown = false;        // its role objects exist: mapped, or about to be
        bool configured = false;   // the first configure is acknowledged: buffers may go
        bool commitWanted = false; // painted, or the caret moved, since the last commit
        bool framedAsked = false;  // told the layer of another frame: held until it answers
        bool activated = false;    // as the compositor last said
        bool minimized = false;    // asked of the compositor
        wl_callback* minimizeCheck = nullptr;  // whether it did, asked after its requests
        bool minimizeCheckedOnce = false;      // the first of the two round trips is back
        std::optional<bool> canMinimize;       // as the compositor states it (xdg-shell 5)
        bool serverFrame = false;  // the compositor decorates it
        Size logical;              // the surface's size in surface units
        std::optional<Rect> caret; // where the caret is to be, in the buffer
        std::uintptr_t parent = 0; // the owner it was last given
        std::uint32_t grabSerial = 0; // a popup's: the serial its grab named
        bool grabRefused = false;     // a popup's grab refused before it was configured
        std::string title;
        std::vector<wl_output*> outputs;  // those it is on
        int preferredScale120 = 0;        // the compositor's wish, in 120ths
        double renderScale = 1;           // buffer pixels per unit of the layout
    };

    explicit WaylandDriver(wl_display* dpy);
    bool Connect(std::string& whyNot);
    void EndRun(int status);
    void Lose();
    bool PopEvent(InputEvent& event);
    // Reads and handles what the compositor has sent, without blocking.
    void DispatchWaiting();
    bool DispatchPending();

    // The registry (wayland_registry.cpp).
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    static const wl_registry_listener kRegistry;
    void BindSeat();
    static void Ping(void* data, xdg_wm_base* base, std::uint32_t serial);
    static const xdg_wm_base_listener kWmBase;

    // Outputs and scale (wayland_outputs.cpp).
    void AddOutput(wl_output* output, std::uint32_t name);
    void WatchOutput(Output& o);
    void RemoveOutput(std::uint32_t name);
    // The density the look is drawn for, from the outputs at start.
    double StartDensity() const;
    // How dense an output is: its logical size against its mode, else its scale.
    static double OutputDensity(const Output& o);
    // The buffer's pixels per unit of the layout the window's outputs ask
    // for, and taking it: the window is drawn anew at once.
    double WantedScale(const TopWindow& w) const;
    void Rescale(TopWindow& w);
    void RescaleAll();
    // The fonts at a scale of the layout's; null at 1.
    FontSet* FontsAt(double scale);
    static void SurfaceEnter(void* data, wl_surface* surface, wl_output* output);
    static void SurfaceLeave(void* data, wl_surface* surface, wl_output* output);
    static const wl_surface_listener kSurface;
    static void PreferredScale(void* data, wp_fractional_scale_v1* scale, std::uint32_t scale120);
    static const wp_fractional_scale_v1_listener kFractional;

    // Windows (wayland_windows.cpp).
    void Apply(TopWindow& w, const TopLevelInfo& info);
    void CreateSurface(TopWindow& w);
    void Show(TopWindow& w);
    void Hide(TopWindow& w);
    void KeepApart(TopWindow& w);
    void SetToplevelState(TopWindow& w);
    void Fit(TopWindow& w);
    // Whether a commit went out.
    bool Commit(TopWindow& w);
    void Release(TopWindow& w);
    TopWindow* Find(std::uintptr_t id);
    TopWindow* FromSurface(wl_surface* surface) const;
    xdg_toplevel* ToplevelOf(std::uintptr_t id);
    static void SurfaceConfigured(void* data, xdg_surface* surface, std::uint32_t serial);
    static const xdg_surface_listener kXdgSurface;
    static void ToplevelConfigured(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height,
                                   wl_array* states);
    static void ToplevelClosed(void* data, xdg_toplevel* toplevel);
    static void ToplevelBounds(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height);
    static void ToplevelCapabilities(void* data, xdg_toplevel* toplevel, wl_array* capabilities);
    static const xdg_toplevel_listener kToplevel;
    static void FrameDone(void* data, wl_callback* callback, std::uint32_t time);
    static const wl_callback_listener kFrameDone;
    void Minimize(TopWindow& w);
    void NotMinimized(TopWindow& w);
    static void MinimizeChecked(void* data, wl_callback* callback, std::uint32_t);
    static const wl_callback_listener kMinimizeChecked;

    // Menus (wayland_popups.cpp).
    void ShowPopup(TopWindow& w);
    static void PopupConfigured(void* data, xdg_popup* popup, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height);
    static void PopupDone(void* data, xdg_popup* popup);
    // After a dispatch: a popup refused for a serial that newer input had
    // replaced is asked for again with the newest.
    void RetryRefusedGrabs();
    static void PopupRepositioned(void* data, xdg_popup* popup, std::uint32_t token);
    static const xdg_popup_listener kPopup;

    // Frames (wayland_decorations.cpp).
    void AskDecoration(TopWindow& w);
    // The frame the layer is to lay the window out with, from who draws it.
    FrameMetrics WantedFrame(const TopWindow& w) const;
    // The frame the layer has laid it out with.
    static FrameMetrics CurrentFrame(const TopWindow& w);
    static bool SameFrame(FrameMetrics a, FrameMetrics b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    void CheckFrame(TopWindow& w);
    static void DecorationConfigured(void* data, zxdg_toplevel_decoration_v1* decoration, std::uint32_t mode);
    static const zxdg_toplevel_decoration_v1_listener kDecoration;

    // Activation (wayland_activation.cpp).
    void Activate(TopWindow& w);
    static void TokenDone(void* data, xdg_activation_token_v1* token, const char* text);
    static const xdg_activation_token_v1_listener kToken;

    wl_display* m_dpy;
    wl_registry* m_registry = nullptr;
    WaylandGlobals m_globals;
    std::uint32_t m_seatName = 0;     // the seat's global, bound or not
    std::uint32_t m_seatOffered = 0;  // at this version
    bool m_globalsKnown = false;      // the first round trip is over
    std::vector<std::unique_ptr<Output>> m_outputs;
    double m_density = 1;    // device pixels per surface unit
    int m_fontPixels = 0;    // the dialog font's size at the density
    int m_bufferScale = 1;   // where no viewporter states the density
    std::unique_ptr<FontSet> m_fonts;
    std::map<int, std::unique_ptr<FontSet>> m_scaledFonts;  // by their size in pixels
    std::unique_ptr<WaylandLook> m_look;
    std::unique_ptr<WaylandPainter> m_painter;
    TextFieldAreas m_fields;  // where the pointer shows a text beam
    FieldNotingPainter m_noting{m_fields};
    std::unique_ptr<WaylandInput> m_input;
    std::map<std::uintptr_t, TopWindow> m_windows;
    std::deque<InputEvent> m_events;
    std::optional<Point> m_caret;  // screen coordinates
    std::optional<Size> m_bounds;  // the most a window may take, as the compositor last said
    std::uintptr_t m_painting = 0;
    Rect m_paintClip;              // in the buffer
    std::string m_startToken;      // the launcher's activation token, for the first window
    bool m_lost = false;
    SignalWait m_signals;
    bool m_ending = false;
    int m_endStatus = 0;
};

}  // namespace ui::display
