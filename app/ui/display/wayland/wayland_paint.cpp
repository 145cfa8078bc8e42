// Painting into a window's buffers, and committing what was painted at the
// pace the compositor sets: one commit per frame it shows.
#include <cmath>

#include "app/ui/display/wayland/wayland_driver.h"

namespace ui::display {

const wl_callback_listener WaylandDriver::kFrameDone = {&WaylandDriver::FrameDone};

Painter& WaylandDriver::BeginPaint(std::uintptr_t id, Rect clip) {
    TopWindow* w = Find(id);
    m_painting = 0;
    m_paintClip = {};
    // A minimised window's icon is the compositor's to show, not ours.
    if (w == nullptr || m_lost || w->info.iconic) {
        m_painter->Begin(nullptr, {}, {}, {}, 1, nullptr);
        return m_noting.Begin(*m_painter, id, {});
    }
    const Rect client = w->info.client.Offset(-w->info.window.left, -w->info.window.top);
    PixelRows* rows = w->buffers->Back();
    const Rect inWindow = clip.Offset(client.left, client.top);
    // What the paint touches in the buffer's pixels, for the damage.
    const auto covering = [&w](Rect r) {
        const double s = w->renderScale;
        return Rect{static_cast<int>(std::floor(r.left * s)), static_cast<int>(std::floor(r.top * s)),
                    static_cast<int>(std::ceil(r.right * s)), static_cast<int>(std::ceil(r.bottom * s))};
    };
    m_paintClip = rows != nullptr ? covering(inWindow).Intersect({0, 0, rows->width, rows->height}) : Rect{};
    m_painting = id;
    m_painter->Begin(rows, {w->info.window.Width(), w->info.window.Height()}, client, inWindow, w->renderScale,
                     FontsAt(w->renderScale));
    return m_noting.Begin(*m_painter, id, clip);
}

void WaylandDriver::EndPaint(std::uintptr_t id) {
    m_painter->End();
    TopWindow* w = Find(id);
    if (w == nullptr || m_painting != id) return;
    m_painting = 0;
    w->buffers->Painted(m_paintClip);
    w->commitWanted = true;
    if (m_input != nullptr) m_input->Painted(id);
}

void WaylandDriver::Present() {
    if (m_lost) return;
    for (auto& [id, w] : m_windows) {
        // Only the window with the keyboard shows a caret, and only inside it.
        std::optional<Rect> caret;
        if (m_caret && w.info.active && w.info.visible && !w.info.iconic && w.info.client.Contains(*m_caret)) {
            const Rect r = m_look->CaretRect({m_caret->x - w.info.window.left, m_caret->y - w.info.window.top});
            const double s = w.renderScale;
            caret = Rect{static_cast<int>(std::lround(r.left * s)), static_cast<int>(std::lround(r.top * s)),
                         static_cast<int>(std::lround(r.right * s)), static_cast<int>(std::lround(r.bottom * s))};
        }
        if (caret != w.caret) {
            w.caret = caret;
            w.commitWanted = true;
        }
        if (w.commitWanted) Commit(w);
    }
}

// What was painted goes to the compositor, one commit per frame it shows:
// until it says it has shown the last, the next waits.
bool WaylandDriver::Commit(TopWindow& w) {
    if (!w.shown || !w.configured || w.framedAsked || m_lost) return false;
    if (w.frameDone != nullptr) return false;
    const bool caretMoved = w.buffers->CaretShown() != w.caret;
    w.commitWanted = false;
    if (!w.buffers->Damaged() && !caretMoved) return false;
    if (w.buffers->Back() == nullptr) return false;
    if (w.caret) w.buffers->DrawCaret(*w.caret, classic::kDark);
    w.frameDone = wl_surface_frame(w.surface);
    wl_callback_add_listener(w.frameDone, &kFrameDone, this);
    w.buffers->Attach(w.surface);
    wl_surface_commit(w.surface);
    return true;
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

}  // namespace ui::display
