// Who frames a window: the compositor where it offers to (xdg-decoration,
// server side), else the driver, with the look's frame. When the
// compositor's answer is not what the layer laid the window out for, the
// layer is told the frame there is, and the window waits for it.
#include "app/ui/display/wayland/wayland_driver.h"

namespace ui::display {

const zxdg_toplevel_decoration_v1_listener WaylandDriver::kDecoration = {&WaylandDriver::DecorationConfigured};

void WaylandDriver::AskDecoration(TopWindow& w) {
    w.serverFrame = false;
    if (m_globals.decorations == nullptr || w.info.caption.empty()) return;
    w.decoration = zxdg_decoration_manager_v1_get_toplevel_decoration(m_globals.decorations, w.toplevel);
    zxdg_toplevel_decoration_v1_add_listener(w.decoration, &kDecoration, this);
    zxdg_toplevel_decoration_v1_set_mode(w.decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    // Until it answers, the compositor is taken at its offer.
    w.serverFrame = true;
}

FrameMetrics WaylandDriver::CurrentFrame(const TopWindow& w) {
    const Rect& c = w.info.client;
    const Rect& r = w.info.window;
    return {c.left - r.left, c.top - r.top, r.right - c.right, r.bottom - c.bottom};
}

FrameMetrics WaylandDriver::WantedFrame(const TopWindow& w) const {
    // A window without a caption keeps what the layer gave it.
    if (w.isPopup || w.info.caption.empty()) return CurrentFrame(w);
    return w.serverFrame ? FrameMetrics{0, 0, 0, 0} : m_look->OwnFrame();
}

void WaylandDriver::CheckFrame(TopWindow& w) {
    const FrameMetrics wanted = WantedFrame(w);
    if (SameFrame(wanted, CurrentFrame(w))) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Framed;
    e.window = w.id;
    e.frame = {wanted.left, wanted.top, wanted.right, wanted.bottom};
    Push(std::move(e));
    // Laid out again at another size, it is painted whole.
    InputEvent repaint;
    repaint.kind = InputEvent::Kind::Repaint;
    Push(std::move(repaint));
    w.framedAsked = true;
}

void WaylandDriver::DecorationConfigured(void* data, zxdg_toplevel_decoration_v1* decoration, std::uint32_t mode) {
    auto* d = static_cast<WaylandDriver*>(data);
    for (auto& [id, w] : d->m_windows) {
        if (w.decoration != decoration) continue;
        w.serverFrame = mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
        // A change after the window is up: before, the first configure checks.
        if (w.configured) d->CheckFrame(w);
        return;
    }
}

}  // namespace ui::display
