// Popup menus (the system menu): an xdg_popup on the owner's surface, where
// the layer put the menu against the owner, with the grab that keeps input
// in it until it closes.
#include <algorithm>
#include <cmath>

#include "app/ui/display/virtual_keys.h"
#include "app/ui/display/wayland/wayland_driver.h"

namespace ui::display {

const xdg_popup_listener WaylandDriver::kPopup = {&WaylandDriver::PopupConfigured, &WaylandDriver::PopupDone,
                                                  &WaylandDriver::PopupRepositioned};

void WaylandDriver::ShowPopup(TopWindow& w) {
    TopWindow* owner = Find(w.info.owner);
    if (owner == nullptr || !owner->shown || owner->xdg == nullptr) return;
    // The owner's surface is its window, frame included where it is ours.
    auto units = [this](int device) { return static_cast<int>(std::floor(device / m_density)); };
    const int x = std::clamp(units(w.info.window.left - owner->info.window.left), 0, std::max(0, owner->logical.cx - 1));
    const int y = std::clamp(units(w.info.window.top - owner->info.window.top), 0, std::max(0, owner->logical.cy - 1));
    xdg_positioner* positioner = xdg_wm_base_create_positioner(m_globals.wmBase);
    xdg_positioner_set_size(positioner, w.logical.cx, w.logical.cy);
    xdg_positioner_set_anchor_rect(positioner, x, y, 1, 1);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    // Kept on the screen by the compositor, which alone knows where it is.
    xdg_positioner_set_constraint_adjustment(positioner, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y |
                                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
    w.popup = xdg_surface_get_popup(w.xdg, owner->xdg, positioner);
    xdg_positioner_destroy(positioner);
    xdg_popup_add_listener(w.popup, &kPopup, this);
    // The press or key that opened it lets it take the input while it is open.
    w.grabSerial = m_input != nullptr ? m_input->GrabSerial() : 0;
    w.grabRefused = false;
    if (m_globals.seat != nullptr && w.grabSerial != 0) xdg_popup_grab(w.popup, m_globals.seat, w.grabSerial);
}

void WaylandDriver::PopupConfigured(void*, xdg_popup*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

// The compositor closed the menu (a press outside it): the menu ends as
// Esc ends it.
void WaylandDriver::PopupDone(void* data, xdg_popup* popup) {
    auto* d = static_cast<WaylandDriver*>(data);
    for (auto& [id, w] : d->m_windows) {
        if (w.popup != popup || !w.info.visible) continue;
        // Closed before it was ever shown: the grab's serial was overtaken
        // by input still on its way to us (a key's release); see
        // RetryRefusedGrabs.
        if (!w.configured) {
            w.grabRefused = true;
            return;
        }
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.vk = keys::VK_ESCAPE;
        e.window = id;
        d->Push(std::move(e));
        return;
    }
}

void WaylandDriver::RetryRefusedGrabs() {
    for (auto& [id, w] : m_windows) {
        if (!w.grabRefused || m_input == nullptr || m_input->GrabSerial() == w.grabSerial) continue;
        // Until newer input comes the menu stays open unseen, with the keys
        // still routed to it; it is shown again with the newest serial.
        w.grabRefused = false;
        if (!w.shown || !w.info.visible) continue;
        Hide(w);
        Show(w);
    }
}

void WaylandDriver::PopupRepositioned(void*, xdg_popup*, std::uint32_t) {}

}  // namespace ui::display
