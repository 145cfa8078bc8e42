// The connection: reaching the compositor, the look it is drawn in, and the
// blocking wait.
#include "app/ui/display/wayland/wayland_driver.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "app/ui/display/descriptor_shortage.h"
#include "app/ui/display/pixel/density.h"
#include "app/ui/display/pixel/raster/freetype_fonts.h"
#include "app/ui/display/wayland/open_wayland.h"

namespace ui::display {

std::unique_ptr<Driver> OpenWaylandDriver(std::string& whyNot) { return WaylandDriver::Open(whyNot); }

std::unique_ptr<WaylandDriver> WaylandDriver::Open(std::string& whyNot) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name == nullptr || *name == '\0') {
        whyNot = "no Wayland compositor is named (WAYLAND_DISPLAY is not set).";
        return nullptr;
    }
    std::setlocale(LC_ALL, "");
    wl_display* dpy = wl_display_connect(nullptr);
    if (dpy == nullptr) {
        const std::string shortage = DescriptorShortage();
        whyNot = std::string("the Wayland compositor ") + name + " cannot be reached" +
                 (shortage.empty() ? "" : ": " + shortage) + ".";
        return nullptr;
    }
    auto driver = std::unique_ptr<WaylandDriver>(new WaylandDriver(dpy));
    if (!driver->Connect(whyNot)) return nullptr;
    if (!driver->m_signals.Ok()) {
        whyNot = std::string("the signals cannot be waited for: ") + std::strerror(driver->m_signals.Error()) + ".";
        return nullptr;
    }
    return driver;
}

WaylandDriver::WaylandDriver(wl_display* dpy) : m_dpy(dpy) {}

bool WaylandDriver::Connect(std::string& whyNot) {
    const std::string name = std::getenv("WAYLAND_DISPLAY");
    m_registry = wl_display_get_registry(m_dpy);
    wl_registry_add_listener(m_registry, &kRegistry, this);
    // The globals; the seat with its input side once they are all known;
    // then what the outputs and the seat say of themselves.
    const bool answered = wl_display_roundtrip(m_dpy) >= 0;
    m_globalsKnown = true;
    if (answered && m_seatName != 0 && m_globals.compositor != nullptr && m_globals.shm != nullptr) BindSeat();
    if (!answered || wl_display_roundtrip(m_dpy) < 0) {
        whyNot = "the Wayland compositor " + name + " broke the connection at start.";
        m_lost = true;
        return false;
    }
    if (m_globals.compositor == nullptr || m_globals.shm == nullptr || m_globals.wmBase == nullptr) {
        whyNot = "the Wayland compositor " + name + " offers no " +
                 (m_globals.compositor == nullptr ? "wl_compositor"
                  : m_globals.shm == nullptr      ? "wl_shm"
                                                  : "xdg_wm_base (xdg-shell)") +
                 ".";
        return false;
    }
    // The font follows the screen's density and the dialogs follow the
    // font, since their units come from it.
    const double density = StartDensity();
    m_bufferScale = std::max(1, static_cast<int>(std::lround(density)));
    // Without a viewporter a buffer can only be a whole multiple of its
    // surface, and the look is drawn for that.
    m_density = m_globals.viewporter != nullptr ? density : m_bufferScale;
    const int dpi = static_cast<int>(std::lround(m_density * kClassicDpi));
    m_fontPixels = FontPixels(dpi);
    m_fonts = OpenFreeTypeFonts(m_fontPixels);
    if (m_fonts == nullptr) {
        whyNot = "no font can be opened for the Wayland compositor " + name + ".";
        return false;
    }
    // Frames are the compositor's where it offers to draw them.
    m_look = std::make_unique<WaylandLook>(*m_fonts, LookScale(dpi),
                                           [this] { return m_globals.decorations == nullptr; });
    m_painter = std::make_unique<WaylandPainter>(*m_fonts, *m_look);
    // A launcher's token is for our first window, and for no child of ours.
    if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN"); token != nullptr && *token != '\0')
        m_startToken = token;
    unsetenv("XDG_ACTIVATION_TOKEN");
    return true;
}

WaylandDriver::~WaylandDriver() {
    // Every proxy goes before the connection, which frees what they point
    // at; on a connection that is lost nothing is sent for them.
    for (auto& [id, w] : m_windows) Release(w);
    m_windows.clear();
    m_input.reset();
    m_painter.reset();
    for (auto& o : m_outputs) {
        if (o->xdg != nullptr) zxdg_output_v1_destroy(o->xdg);
        wl_output_destroy(o->output);
    }
    m_outputs.clear();
    WaylandGlobals& g = m_globals;
    if (g.seat != nullptr) {
        if (wl_seat_get_version(g.seat) >= WL_SEAT_RELEASE_SINCE_VERSION) wl_seat_release(g.seat);
        else wl_seat_destroy(g.seat);
    }
    if (g.dataDevices != nullptr) wl_data_device_manager_destroy(g.dataDevices);
    if (g.primarySelections != nullptr) zwp_primary_selection_device_manager_v1_destroy(g.primarySelections);
    if (g.decorations != nullptr) zxdg_decoration_manager_v1_destroy(g.decorations);
    if (g.viewporter != nullptr) wp_viewporter_destroy(g.viewporter);
    if (g.fractionalScales != nullptr) wp_fractional_scale_manager_v1_destroy(g.fractionalScales);
    if (g.activation != nullptr) xdg_activation_v1_destroy(g.activation);
    if (g.outputManager != nullptr) zxdg_output_manager_v1_destroy(g.outputManager);
    if (g.wmBase != nullptr) xdg_wm_base_destroy(g.wmBase);
    if (g.shm != nullptr) wl_shm_destroy(g.shm);
    if (g.compositor != nullptr) wl_compositor_destroy(g.compositor);
    if (m_registry != nullptr) wl_registry_destroy(m_registry);
    if (!m_lost) wl_display_flush(m_dpy);
    wl_display_disconnect(m_dpy);
}

Rect WaylandDriver::ScreenRect() {
    // The largest output, in device pixels; the compositor keeps windows on
    // whichever it likes.
    Rect r{0, 0, 1024, 768};
    long long most = 0;
    for (const auto& o : m_outputs) {
        const Size s = o->logical.cx > 0 ? Size{static_cast<int>(std::lround(o->logical.cx * m_density)),
                                               static_cast<int>(std::lround(o->logical.cy * m_density))}
                                         : o->mode;
        if (static_cast<long long>(s.cx) * s.cy > most) {
            most = static_cast<long long>(s.cx) * s.cy;
            r = {0, 0, s.cx, s.cy};
        }
    }
    return r;
}

// Where the compositor states it (xdg-shell 4), the bounds it keeps windows
// in; else the screen, less what a frame of the compositor's takes, which
// no compositor tells: as much as the look's own would.
Rect WaylandDriver::WorkArea() {
    if (m_bounds)
        return {0, 0, static_cast<int>(std::lround(m_bounds->cx * m_density)),
                static_cast<int>(std::lround(m_bounds->cy * m_density))};
    Rect r = ScreenRect();
    if (m_globals.decorations == nullptr) return r;
    const FrameMetrics f = m_look->OwnFrame();
    return {r.left, r.top, r.right - f.left - f.right, r.bottom - f.top - f.bottom};
}

void WaylandDriver::SetClipboard(const std::string& text) {
    if (m_input != nullptr && !m_lost) m_input->SetClipboard(text);
}

bool WaylandDriver::Clipboard(std::string& text) {
    return m_input != nullptr && !m_lost && m_input->Clipboard(text);
}

void WaylandDriver::SetSelection(const std::string& text) {
    if (m_input != nullptr && !m_lost) m_input->SetSelection(text);
}

bool WaylandDriver::PopEvent(InputEvent& event) {
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

// Once, with the one sentence: a compositor that is gone takes every window
// with it, and nothing more can be said to it.
void WaylandDriver::Lose() {
    if (m_lost) return;
    m_lost = true;
    const int error = wl_display_get_error(m_dpy);
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = error == EPROTO ? wl_display_get_protocol_error(m_dpy, &interface, &id) : 0;
    if (error == EPROTO)
        std::fprintf(stderr, "quolt: the Wayland compositor refused a request (%s error %u) and closed the connection.\n",
                     interface != nullptr ? interface->name : "unknown", code);
    else
        std::fputs("quolt: the connection to the Wayland compositor was lost.\n", stderr);
}

void WaylandDriver::DispatchWaiting() {
    if (m_lost) return;
    while (wl_display_prepare_read(m_dpy) != 0)
        if (wl_display_dispatch_pending(m_dpy) < 0) return Lose();
    pollfd fd{wl_display_get_fd(m_dpy), POLLIN, 0};
    if (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0) {
        if (wl_display_read_events(m_dpy) < 0) return Lose();
    } else {
        wl_display_cancel_read(m_dpy);
        if ((fd.revents & (POLLHUP | POLLERR)) != 0) return Lose();
    }
    DispatchPending();
}

// The events read already, then the grabs they may have allowed again;
// false when the compositor is lost.
bool WaylandDriver::DispatchPending() {
    if (wl_display_dispatch_pending(m_dpy) < 0) {
        Lose();
        return false;
    }
    RetryRefusedGrabs();
    return true;
}

bool WaylandDriver::TakePending(InputEvent& event) {
    if (m_events.empty()) DispatchWaiting();
    return PopEvent(event);
}

bool WaylandDriver::Wait(int wakeFd, InputEvent& event) {
    for (;;) {
        if (PopEvent(event)) return true;
        if (m_lost) {
            // Every wait from now on asks to end, with the first reason's status.
            EndRun(kExitDisplayLost);
            event = InputEvent{};
            event.kind = InputEvent::Kind::Quit;
            event.status = m_endStatus;
            return true;
        }
        // Everything already read is handled before blocking.
        if (wl_display_prepare_read(m_dpy) != 0) {
            DispatchPending();
            continue;
        }
        // Requests go out before we sleep; a full socket is waited on too.
        bool flushed = true;
        while (wl_display_flush(m_dpy) < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) flushed = false;
            else Lose();
            break;
        }
        if (m_lost) {
            wl_display_cancel_read(m_dpy);
            continue;
        }
        std::vector<pollfd> fds = {{wakeFd, POLLIN, 0},
                                   {wl_display_get_fd(m_dpy), static_cast<short>(POLLIN | (flushed ? 0 : POLLOUT)), 0},
                                   {m_signals.Fd(), POLLIN, 0}};
        constexpr std::size_t kFixed = 3;
        int timeout = -1;
        if (m_input != nullptr) {
            m_input->AddFds(fds);
            if (const auto due = m_input->Due()) {
                const auto left =
                    std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
                timeout = static_cast<int>(std::max<long long>(left.count(), 0));
            }
        }
        const int ready = poll(fds.data(), fds.size(), timeout);
        if (ready < 0) {
            wl_display_cancel_read(m_dpy);
            if (errno != EINTR) Lose();
            continue;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            if (wl_display_read_events(m_dpy) < 0) Lose();
        } else {
            wl_display_cancel_read(m_dpy);
            if ((fds[1].revents & (POLLHUP | POLLERR)) != 0) Lose();
        }
        if (m_lost) continue;
        // Transfers first, while the descriptors polled are still theirs: a
        // paste that came with the keys typed after it goes ahead of them,
        // as it was asked for first.
        if (m_input != nullptr) {
            m_input->FdsReady(std::span<const pollfd>(fds).subspan(kFixed));
            if (const auto due = m_input->Due(); due && *due <= std::chrono::steady_clock::now()) m_input->Elapsed();
        }
        if (!DispatchPending()) continue;
        if ((fds[2].revents & POLLIN) != 0)
            while (const int s = m_signals.Take())
                if (SignalWait::Ends(s) && !m_ending) {
                    EndRun(ExitStatusFor(s));
                    InputEvent e;
                    e.kind = InputEvent::Kind::Quit;
                    e.status = m_endStatus;
                    m_events.push_back(e);
                }
        if (!m_events.empty()) continue;
        if ((fds[0].revents & POLLIN) != 0) return false;
    }
}

// The first reason to end is the one the exit status tells.
void WaylandDriver::EndRun(int status) {
    if (m_ending) return;
    m_ending = true;
    m_endStatus = status;
}

}  // namespace ui::display
