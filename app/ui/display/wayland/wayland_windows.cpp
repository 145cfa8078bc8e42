// Top-level windows: a surface each, an xdg_toplevel while shown, sized,
// configured, minimised and let go.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ui/display/wayland/wayland_driver.h"

namespace ui::display {

const xdg_surface_listener WaylandDriver::kXdgSurface = {&WaylandDriver::SurfaceConfigured};
const xdg_toplevel_listener WaylandDriver::kToplevel = {&WaylandDriver::ToplevelConfigured,
                                                        &WaylandDriver::ToplevelClosed, &WaylandDriver::ToplevelBounds,
                                                        &WaylandDriver::ToplevelCapabilities};
const wl_callback_listener WaylandDriver::kMinimizeChecked = {&WaylandDriver::MinimizeChecked};

void WaylandDriver::TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) {
    if (m_lost) return;
    TopWindow& w = m_windows[id];
    w.id = id;
    Apply(w, info);
}

void WaylandDriver::Apply(TopWindow& w, const TopLevelInfo& info) {
    if (w.surface == nullptr) {
        // A top-level window without a caption, owned, is a popup menu.
        w.isPopup = info.caption.empty() && info.owner != 0;
        CreateSurface(w);
    }
    w.info = info;
    // The layer has laid the window out again around the frame it was told of.
    if (w.framedAsked && SameFrame(CurrentFrame(w), WantedFrame(w))) w.framedAsked = false;
    Fit(w);
    if (info.visible && !w.shown) Show(w);
    else if (!info.visible && w.shown) Hide(w);
    if (w.shown && w.toplevel != nullptr) SetToplevelState(w);
    w.commitWanted = true;
}

void WaylandDriver::CreateSurface(TopWindow& w) {
    w.surface = wl_compositor_create_surface(m_globals.compositor);
    wl_surface_add_listener(w.surface, &kSurface, this);
    if (m_globals.viewporter != nullptr) w.viewport = wp_viewporter_get_viewport(m_globals.viewporter, w.surface);
    if (m_globals.fractionalScales != nullptr) {
        w.fractional = wp_fractional_scale_manager_v1_get_fractional_scale(m_globals.fractionalScales, w.surface);
        wp_fractional_scale_v1_add_listener(w.fractional, &kFractional, this);
    }
    w.buffers = std::make_unique<SurfaceBuffers>(m_globals.shm);
    w.renderScale = WantedScale(w);
}

// The surface is the window, frame included where the frame is ours; in
// device pixels, stated to the compositor at the look's density.
void WaylandDriver::Fit(TopWindow& w) {
    // A minimised window keeps its surface; the layer's icon is not shown.
    if (w.info.iconic && w.buffers->Width() > 0) return;
    const int layoutWidth = std::max(1, w.info.window.Width()), layoutHeight = std::max(1, w.info.window.Height());
    int width = static_cast<int>(std::ceil(layoutWidth * w.renderScale));
    int height = static_cast<int>(std::ceil(layoutHeight * w.renderScale));
    const int bufferScale = m_bufferScale * static_cast<int>(std::lround(w.renderScale));
    if (w.viewport == nullptr) {
        // A whole number of surface units: the rest is the face colour.
        width = (width + bufferScale - 1) / bufferScale * bufferScale;
        height = (height + bufferScale - 1) / bufferScale * bufferScale;
    }
    if (width == w.buffers->Width() && height == w.buffers->Height()) return;
    w.buffers->Resize(width, height);
    if (w.viewport != nullptr) {
        // As large as the layout says, whatever the buffer's density.
        w.logical = {std::max(1, static_cast<int>(layoutWidth / m_density + 0.5)),
                     std::max(1, static_cast<int>(layoutHeight / m_density + 0.5))};
        wp_viewport_set_destination(w.viewport, w.logical.cx, w.logical.cy);
    } else {
        w.logical = {width / bufferScale, height / bufferScale};
        wl_surface_set_buffer_scale(w.surface, bufferScale);
    }
    if (w.xdg != nullptr) xdg_surface_set_window_geometry(w.xdg, 0, 0, w.logical.cx, w.logical.cy);
    if (w.toplevel != nullptr) {
        // Quolt's windows keep the size they are laid out for.
        xdg_toplevel_set_min_size(w.toplevel, w.logical.cx, w.logical.cy);
        xdg_toplevel_set_max_size(w.toplevel, w.logical.cx, w.logical.cy);
    }
}

void WaylandDriver::Show(TopWindow& w) {
    w.xdg = xdg_wm_base_get_xdg_surface(m_globals.wmBase, w.surface);
    xdg_surface_add_listener(w.xdg, &kXdgSurface, this);
    w.configured = false;
    w.activated = false;
    w.minimized = false;
    w.canMinimize.reset();
    if (w.isPopup) {
        ShowPopup(w);
        if (w.popup == nullptr) {
            // Its owner is not shown: nothing to hang it on.
            xdg_surface_destroy(w.xdg);
            w.xdg = nullptr;
            return;
        }
    } else {
        w.toplevel = xdg_surface_get_toplevel(w.xdg);
        xdg_toplevel_add_listener(w.toplevel, &kToplevel, this);
        xdg_toplevel_set_app_id(w.toplevel, QUOLT_APP_ID);
        w.title.clear();
        w.parent = 0;
        SetToplevelState(w);
        xdg_toplevel_set_min_size(w.toplevel, w.logical.cx, w.logical.cy);
        xdg_toplevel_set_max_size(w.toplevel, w.logical.cx, w.logical.cy);
        AskDecoration(w);
    }
    xdg_surface_set_window_geometry(w.xdg, 0, 0, w.logical.cx, w.logical.cy);
    w.shown = true;
    if (!w.isPopup) KeepApart(w);
    // The first commit carries no buffer: the compositor answers it with
    // the configure that lets one go.
    wl_surface_commit(w.surface);
    w.buffers->DamageAll();
}

// The compositor places windows where it likes and tells nobody, so the
// layer's screen coordinates are its own. Where two windows overlap there,
// a press on one would be taken for the other, which the layer finds first
// in its stacking order: a window shown over another's place is told it
// stands apart, beside the rest.
void WaylandDriver::KeepApart(TopWindow& w) {
    int right = std::numeric_limits<int>::min();
    bool overlaps = false;
    for (const auto& [id, other] : m_windows) {
        if (&other == &w || !other.shown || other.isPopup) continue;
        right = std::max(right, other.info.window.right);
        overlaps = overlaps || other.info.window.Intersects(w.info.window);
    }
    if (!overlaps) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Moved;
    e.window = w.id;
    // A gap as wide as the window, so that no frame the layer grows meets another.
    e.pt = {right + w.info.window.Width() + (w.info.client.left - w.info.window.left), w.info.client.top};
    Push(std::move(e));
}

void WaylandDriver::Hide(TopWindow& w) {
    // Menus hang on their owner: they go first.
    for (auto& [id, other] : m_windows)
        if (other.shown && other.isPopup && other.info.owner == w.id && &other != &w) Hide(other);
    LetGo(w.frameDone, wl_callback_destroy);
    LetGo(w.minimizeCheck, wl_callback_destroy);
    LetGo(w.token, xdg_activation_token_v1_destroy);
    LetGo(w.decoration, zxdg_toplevel_decoration_v1_destroy);
    LetGo(w.toplevel, xdg_toplevel_destroy);
    LetGo(w.popup, xdg_popup_destroy);
    LetGo(w.xdg, xdg_surface_destroy);
    // Unmapped, and with no buffer, so that it may take a role again.
    wl_surface_attach(w.surface, nullptr, 0, 0);
    wl_surface_commit(w.surface);
    w.shown = false;
    w.configured = false;
    w.activated = false;
}

void WaylandDriver::SetToplevelState(TopWindow& w) {
    if (w.info.caption != w.title) {
        w.title = w.info.caption;
        xdg_toplevel_set_title(w.toplevel, w.title.c_str());
    }
    // Owned windows (the querying dialog, message boxes) stand over their
    // owner, which the compositor centres them on.
    xdg_toplevel* parent = w.info.owner != 0 ? ToplevelOf(w.info.owner) : nullptr;
    const std::uintptr_t parentId = parent != nullptr ? w.info.owner : 0;
    if (parentId != w.parent) {
        w.parent = parentId;
        xdg_toplevel_set_parent(w.toplevel, parent);
    }
    if (w.info.iconic && !w.minimized) Minimize(w);
    else if (!w.info.iconic) w.minimized = false;
}

// A compositor may have no minimised state (sway has none) and then keeps
// the window shown and active: the layer is told it is back, so that it
// paints and answers it as before. Whether it did is known once requests
// sent after the minimise are answered twice over: a compositor that
// minimises takes the keyboard away (a configure without "activated")
// when it is next idle, before the second answer.
void WaylandDriver::Minimize(TopWindow& w) {
    w.minimized = true;
    if (w.canMinimize == false) return NotMinimized(w);
    xdg_toplevel_set_minimized(w.toplevel);
    if (w.minimizeCheck != nullptr) wl_callback_destroy(w.minimizeCheck);
    w.minimizeCheckedOnce = false;
    w.minimizeCheck = wl_display_sync(m_dpy);
    wl_callback_add_listener(w.minimizeCheck, &kMinimizeChecked, this);
}

void WaylandDriver::NotMinimized(TopWindow& w) {
    InputEvent e = WindowEvent(InputEvent::Kind::Restore, w.id);
    Push(std::move(e));
}

void WaylandDriver::MinimizeChecked(void* data, wl_callback* callback, std::uint32_t) {
    auto* d = static_cast<WaylandDriver*>(data);
    wl_callback_destroy(callback);
    for (auto& [id, w] : d->m_windows) {
        if (w.minimizeCheck != callback) continue;
        w.minimizeCheck = nullptr;
        if (!w.minimizeCheckedOnce) {
            w.minimizeCheckedOnce = true;
            w.minimizeCheck = wl_display_sync(d->m_dpy);
            wl_callback_add_listener(w.minimizeCheck, &kMinimizeChecked, d);
            return;
        }
        if (w.shown && w.activated && w.info.iconic) d->NotMinimized(w);
        return;
    }
}

xdg_toplevel* WaylandDriver::ToplevelOf(std::uintptr_t id) {
    TopWindow* w = Find(id);
    return w != nullptr && w->shown ? w->toplevel : nullptr;
}

WaylandDriver::TopWindow* WaylandDriver::Find(std::uintptr_t id) {
    const auto it = m_windows.find(id);
    return it != m_windows.end() ? &it->second : nullptr;
}

WaylandDriver::TopWindow* WaylandDriver::FromSurface(wl_surface* surface) const {
    for (auto& [id, w] : m_windows)
        if (w.surface == surface) return const_cast<TopWindow*>(&w);
    return nullptr;
}

std::uintptr_t WaylandDriver::WindowOf(wl_surface* surface) {
    const TopWindow* w = FromSurface(surface);
    return w != nullptr ? w->id : 0;
}

// Surface units are the look's pixels over the density; where the frame is
// ours it lies before the client's origin.
Point WaylandDriver::ClientPoint(std::uintptr_t id, double surfaceX, double surfaceY) {
    const Point device{static_cast<int>(std::floor(surfaceX * m_density)),
                       static_cast<int>(std::floor(surfaceY * m_density))};
    const TopWindow* w = Find(id);
    if (w == nullptr) return device;
    return {device.x - (w->info.client.left - w->info.window.left), device.y - (w->info.client.top - w->info.window.top)};
}

bool WaylandDriver::IsActive(std::uintptr_t id) {
    const TopWindow* w = Find(id);
    return w != nullptr && w->info.active;
}

bool WaylandDriver::IsPopup(std::uintptr_t id) {
    const TopWindow* w = Find(id);
    return w != nullptr && w->isPopup;
}

// The cursor over a window is drawn for the outputs the window is on, which
// may be denser than the look: the compositor's preferred scale for it,
// else the densest of those outputs, else the look's density.
int WaylandDriver::ScaleOf(std::uintptr_t id) {
    const TopWindow* w = Find(id);
    int scale = static_cast<int>(std::ceil(m_density));
    if (w == nullptr) return scale;
    if (w->preferredScale120 > 0) return std::max(1, (w->preferredScale120 + 119) / 120);
    int densest = 0;
    for (const auto& o : m_outputs)
        if (std::find(w->outputs.begin(), w->outputs.end(), o->output) != w->outputs.end())
            densest = std::max(densest, o->scale);
    return densest > 0 ? densest : scale;
}

void WaylandDriver::Pressed(std::uintptr_t window, Point client, std::uint32_t serial) {
    TopWindow* w = Find(window);
    if (w == nullptr || w->toplevel == nullptr || w->serverFrame || m_globals.seat == nullptr) return;
    const Rect frame = w->info.window.Offset(-w->info.client.left, -w->info.client.top);
    if (frame == Rect{0, 0, w->info.client.Width(), w->info.client.Height()}) return;
    if (m_look->OnCaption(frame, w->info.minimizeBox, client)) xdg_toplevel_move(w->toplevel, m_globals.seat, serial);
}

void WaylandDriver::TopLevelDestroyed(std::uintptr_t id) {
    const auto it = m_windows.find(id);
    if (it == m_windows.end()) return;
    Release(it->second);
    m_windows.erase(it);
    m_fields.Forget(id);
    if (m_painting == id) m_painting = 0;
}

void WaylandDriver::Release(TopWindow& w) {
    if (w.surface == nullptr) return;
    if (m_input != nullptr) m_input->SurfaceGone(w.surface);
    if (w.shown) Hide(w);
    if (w.fractional != nullptr) wp_fractional_scale_v1_destroy(w.fractional);
    if (w.viewport != nullptr) wp_viewport_destroy(w.viewport);
    w.buffers.reset();
    wl_surface_destroy(w.surface);
    w.surface = nullptr;
}

void WaylandDriver::SurfaceConfigured(void* data, xdg_surface* surface, std::uint32_t serial) {
    auto* d = static_cast<WaylandDriver*>(data);
    xdg_surface_ack_configure(surface, serial);
    for (auto& [id, w] : d->m_windows) {
        if (w.xdg != surface) continue;
        const bool first = !w.configured;
        w.configured = true;
        // The compositor has said who draws the frame by now.
        if (first) d->CheckFrame(w);
        w.commitWanted = w.commitWanted || first;
        // An acknowledgement takes effect with the next commit, and a
        // compositor may hold the window back until then (sway does, with
        // no frame callback meanwhile): commit the buffer shown, unchanged,
        // when nothing new is to go out.
        if (!d->Commit(w) && w.shown && !w.framedAsked && !d->m_lost) wl_surface_commit(w.surface);
        // A new window asks for the keyboard once it is mapped; one the
        // layer activates later has it from the compositor already, or
        // asks through Raise. An activation besides would undo a minimise.
        if (first && w.info.active && !w.isPopup && !w.activated) d->Activate(w);
        // The launcher's token was for the first window, whether it asked or not.
        if (first && !w.isPopup) d->m_startToken.clear();
        return;
    }
}

void WaylandDriver::ToplevelConfigured(void* data, xdg_toplevel* toplevel, std::int32_t, std::int32_t,
                                       wl_array* states) {
    auto* d = static_cast<WaylandDriver*>(data);
    bool activated = false;
    for (auto* s = static_cast<const std::uint32_t*>(states->data);
         reinterpret_cast<const char*>(s) < static_cast<const char*>(states->data) + states->size; ++s)
        if (*s == XDG_TOPLEVEL_STATE_ACTIVATED) activated = true;
    for (auto& [id, w] : d->m_windows) {
        if (w.toplevel != toplevel) continue;
        const bool gained = activated && !w.activated;
        w.activated = activated;
        if (!gained) return;
        // The compositor gave the keyboard to a window: a minimised one is
        // back; another the layer did not activate, it decides about.
        if (w.info.iconic) d->Push(WindowEvent(InputEvent::Kind::Restore, id));
        else if (!w.info.active) d->Push(WindowEvent(InputEvent::Kind::Activate, id));
        return;
    }
}

void WaylandDriver::ToplevelClosed(void* data, xdg_toplevel* toplevel) {
    auto* d = static_cast<WaylandDriver*>(data);
    for (auto& [id, w] : d->m_windows)
        if (w.toplevel == toplevel) d->Push(WindowEvent(InputEvent::Kind::Close, id));
}

void WaylandDriver::ToplevelBounds(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height) {
    // 0 by 0 says nothing of the bounds.
    if (width > 0 && height > 0)
        static_cast<WaylandDriver*>(data)->m_bounds = Size{ScreenSide(width), ScreenSide(height)};
}

// From xdg-shell 5 the compositor says what it offers; a minimise it does
// not offer is not asked for.
void WaylandDriver::ToplevelCapabilities(void* data, xdg_toplevel* toplevel, wl_array* capabilities) {
    auto* d = static_cast<WaylandDriver*>(data);
    bool minimize = false;
    for (auto* c = static_cast<const std::uint32_t*>(capabilities->data);
         reinterpret_cast<const char*>(c) < static_cast<const char*>(capabilities->data) + capabilities->size; ++c)
        if (*c == XDG_TOPLEVEL_WM_CAPABILITIES_MINIMIZE) minimize = true;
    for (auto& [id, w] : d->m_windows)
        if (w.toplevel == toplevel) w.canMinimize = minimize;
}

}  // namespace ui::display
