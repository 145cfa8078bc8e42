// Top-level windows: a surface each, an xdg_toplevel while shown, sized,
// painted and committed at the pace the compositor sets; and let go.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ui/display/wayland/wayland_driver.h"

namespace ui::display {

namespace {

InputEvent WindowEvent(InputEvent::Kind kind, std::uintptr_t id) {
    InputEvent e;
    e.kind = kind;
    e.window = id;
    return e;
}

}  // namespace

const xdg_surface_listener WaylandDriver::kXdgSurface = {&WaylandDriver::SurfaceConfigured};
const xdg_toplevel_listener WaylandDriver::kToplevel = {&WaylandDriver::ToplevelConfigured,
                                                        &WaylandDriver::ToplevelClosed, &WaylandDriver::ToplevelBounds,
                                                        &WaylandDriver::ToplevelCapabilities};
const wl_callback_listener WaylandDriver::kFrameDone = {&WaylandDriver::FrameDone};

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
    const TopLevelInfo before = w.info;
    w.info = info;
    // The layer has laid the window out again around the frame it was told of.
    if (w.framedAsked && SameFrame(CurrentFrame(w), WantedFrame(w))) w.framedAsked = false;
    Fit(w);
    if (info.visible && !w.shown) Show(w);
    else if (!info.visible && w.shown) Hide(w);
    if (w.shown && w.toplevel != nullptr) SetToplevelState(w, before);
    // A window the layer makes active asks the compositor for the keyboard
    // (a new one, once it is mapped).
    if (w.configured && info.active && !info.iconic && (!before.active || !before.visible) && !w.activated)
        Activate(w);
    w.commitWanted = true;
}

void WaylandDriver::CreateSurface(TopWindow& w) {
    w.surface = wl_compositor_create_surface(m_globals.compositor);
    wl_surface_add_listener(w.surface, &kSurface, this);
    if (m_globals.viewporter != nullptr) w.viewport = wp_viewporter_get_viewport(m_globals.viewporter, w.surface);
    if (m_globals.fractionalScales != nullptr) {
        w.fractional = wp_fractional_scale_manager_v1_get_fractional_scale(m_globals.fractionalScales, w.surface);
        wp_fractional_scale_v1_add_listener(w.fractional, &kFractional, &w);
    }
    w.buffers = std::make_unique<SurfaceBuffers>(m_globals.shm);
}

// The surface is the window, frame included where the frame is ours; in
// device pixels, stated to the compositor at the look's density.
void WaylandDriver::Fit(TopWindow& w) {
    // A minimised window keeps its surface; the layer's icon is not shown.
    if (w.info.iconic && w.buffers->Width() > 0) return;
    int width = std::max(1, w.info.window.Width()), height = std::max(1, w.info.window.Height());
    if (w.viewport == nullptr) {
        // A whole number of surface units: the rest is the face colour.
        width = (width + m_bufferScale - 1) / m_bufferScale * m_bufferScale;
        height = (height + m_bufferScale - 1) / m_bufferScale * m_bufferScale;
    }
    if (width == w.buffers->Width() && height == w.buffers->Height()) return;
    w.buffers->Resize(width, height);
    if (w.viewport != nullptr) {
        w.logical = {std::max(1, static_cast<int>(width / m_density + 0.5)),
                     std::max(1, static_cast<int>(height / m_density + 0.5))};
        wp_viewport_set_destination(w.viewport, w.logical.cx, w.logical.cy);
    } else {
        w.logical = {width / m_bufferScale, height / m_bufferScale};
        wl_surface_set_buffer_scale(w.surface, m_bufferScale);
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
        SetToplevelState(w, {});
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
    if (w.frameDone != nullptr) wl_callback_destroy(w.frameDone);
    w.frameDone = nullptr;
    if (w.token != nullptr) xdg_activation_token_v1_destroy(w.token);
    w.token = nullptr;
    if (w.decoration != nullptr) zxdg_toplevel_decoration_v1_destroy(w.decoration);
    w.decoration = nullptr;
    if (w.toplevel != nullptr) xdg_toplevel_destroy(w.toplevel);
    w.toplevel = nullptr;
    if (w.popup != nullptr) xdg_popup_destroy(w.popup);
    w.popup = nullptr;
    if (w.xdg != nullptr) xdg_surface_destroy(w.xdg);
    w.xdg = nullptr;
    // Unmapped, and with no buffer, so that it may take a role again.
    wl_surface_attach(w.surface, nullptr, 0, 0);
    wl_surface_commit(w.surface);
    w.shown = false;
    w.configured = false;
    w.activated = false;
}

void WaylandDriver::SetToplevelState(TopWindow& w, const TopLevelInfo& before) {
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
    if (w.info.iconic && !w.minimized) {
        w.minimized = true;
        xdg_toplevel_set_minimized(w.toplevel);
    } else if (!w.info.iconic) {
        w.minimized = false;
    }
    (void)before;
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

int WaylandDriver::ScaleOf(std::uintptr_t) { return static_cast<int>(std::ceil(m_density)); }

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
    if (!m_lost) Release(it->second);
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

Painter& WaylandDriver::BeginPaint(std::uintptr_t id, Rect clip) {
    TopWindow* w = Find(id);
    m_painting = 0;
    m_paintClip = {};
    // A minimised window's icon is the compositor's to show, not ours.
    if (w == nullptr || m_lost || w->info.iconic) {
        m_painter->Begin(nullptr, {}, {});
        return m_noting.Begin(*m_painter, id, {});
    }
    const Point origin{w->info.client.left - w->info.window.left, w->info.client.top - w->info.window.top};
    PixelRows* rows = w->buffers->Back();
    m_paintClip = rows != nullptr ? clip.Offset(origin.x, origin.y).Intersect({0, 0, rows->width, rows->height}) : Rect{};
    m_painting = id;
    m_painter->Begin(rows, origin, m_paintClip);
    return m_noting.Begin(*m_painter, id, clip);
}

void WaylandDriver::EndPaint(std::uintptr_t id) {
    m_painter->End();
    TopWindow* w = Find(id);
    if (w == nullptr || m_painting != id) return;
    m_painting = 0;
    w->buffers->Painted(m_paintClip);
    w->commitWanted = true;
}

void WaylandDriver::Present() {
    if (m_lost) return;
    for (auto& [id, w] : m_windows) {
        // Only the window with the keyboard shows a caret, and only inside it.
        std::optional<Rect> caret;
        if (m_caret && w.info.active && w.info.visible && !w.info.iconic && w.info.client.Contains(*m_caret))
            caret = m_look->CaretRect({m_caret->x - w.info.window.left, m_caret->y - w.info.window.top});
        if (caret != w.caret) {
            w.caret = caret;
            w.commitWanted = true;
        }
        if (w.commitWanted) Commit(w);
    }
}

// What was painted goes to the compositor, one commit per frame it shows:
// until it says it has shown the last, the next waits.
void WaylandDriver::Commit(TopWindow& w) {
    if (!w.shown || !w.configured || w.framedAsked || m_lost) return;
    if (w.frameDone != nullptr) return;
    const bool caretMoved = w.buffers->CaretShown() != w.caret;
    w.commitWanted = false;
    if (!w.buffers->Damaged() && !caretMoved) return;
    if (w.buffers->Back() == nullptr) return;
    if (w.caret) w.buffers->DrawCaret(*w.caret, classic::kDark);
    w.frameDone = wl_surface_frame(w.surface);
    wl_callback_add_listener(w.frameDone, &kFrameDone, this);
    w.buffers->Attach(w.surface);
    wl_surface_commit(w.surface);
}

void WaylandDriver::FrameDone(void* data, wl_callback* callback, std::uint32_t) {
    auto* d = static_cast<WaylandDriver*>(data);
    wl_callback_destroy(callback);
    for (auto& [id, w] : d->m_windows)
        if (w.frameDone == callback) {
            w.frameDone = nullptr;
            if (w.commitWanted) d->Commit(w);
            return;
        }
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
        d->Commit(w);
        if (first && w.info.active && !w.isPopup && !w.activated) d->Activate(w);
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

void WaylandDriver::ToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}

void WaylandDriver::ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

}  // namespace ui::display
