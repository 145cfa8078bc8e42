// The compositor's globals: bound as they are announced, each at the
// version the driver speaks, and let go when they go.
#include <algorithm>
#include <cstring>

#include "app/ui/display/wayland/wayland_driver.h"

namespace ui::display {

namespace {

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t spoken) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, spoken)));
}

}  // namespace

const wl_registry_listener WaylandDriver::kRegistry = {&WaylandDriver::Global, &WaylandDriver::GlobalRemove};
const xdg_wm_base_listener WaylandDriver::kWmBase = {&WaylandDriver::Ping};

void WaylandDriver::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                           std::uint32_t version) {
    auto* d = static_cast<WaylandDriver*>(data);
    WaylandGlobals& g = d->m_globals;
    auto is = [interface](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    if (is(wl_compositor_interface) && g.compositor == nullptr) {
        // Version 4 damages buffers in their own pixels.
        if (version >= 4) g.compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 5);
    } else if (is(wl_shm_interface) && g.shm == nullptr) {
        g.shm = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is(xdg_wm_base_interface) && g.wmBase == nullptr) {
        g.wmBase = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 5);
        xdg_wm_base_add_listener(g.wmBase, &kWmBase, d);
    } else if (is(wl_seat_interface) && d->m_seatName == 0) {
        d->m_seatName = name;
        d->m_seatOffered = version;
        // One that comes after the start is bound at once.
        if (d->m_globalsKnown) d->BindSeat();
    } else if (is(wl_output_interface)) {
        d->AddOutput(Bind<wl_output>(registry, name, wl_output_interface, version, 4), name);
    } else if (is(wl_data_device_manager_interface) && g.dataDevices == nullptr) {
        g.dataDevices = Bind<wl_data_device_manager>(registry, name, wl_data_device_manager_interface, version, 3);
    } else if (is(zwp_primary_selection_device_manager_v1_interface) && g.primarySelections == nullptr) {
        g.primarySelections = Bind<zwp_primary_selection_device_manager_v1>(
            registry, name, zwp_primary_selection_device_manager_v1_interface, version, 1);
    } else if (is(zxdg_decoration_manager_v1_interface) && g.decorations == nullptr) {
        g.decorations = Bind<zxdg_decoration_manager_v1>(registry, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (is(wp_viewporter_interface) && g.viewporter == nullptr) {
        g.viewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (is(wp_fractional_scale_manager_v1_interface) && g.fractionalScales == nullptr) {
        g.fractionalScales = Bind<wp_fractional_scale_manager_v1>(registry, name,
                                                                  wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is(xdg_activation_v1_interface) && g.activation == nullptr) {
        g.activation = Bind<xdg_activation_v1>(registry, name, xdg_activation_v1_interface, version, 1);
    } else if (is(zxdg_output_manager_v1_interface) && g.outputManager == nullptr) {
        g.outputManager = Bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version, 3);
        for (auto& o : d->m_outputs) d->WatchOutput(*o);
    }
}

void WaylandDriver::GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* d = static_cast<WaylandDriver*>(data);
    if (name == d->m_seatName) {
        // Input stops with its seat; the windows stay.
        d->m_input.reset();
        if (d->m_globals.seat != nullptr) {
            if (wl_seat_get_version(d->m_globals.seat) >= WL_SEAT_RELEASE_SINCE_VERSION) wl_seat_release(d->m_globals.seat);
            else wl_seat_destroy(d->m_globals.seat);
        }
        d->m_globals.seat = nullptr;
        d->m_seatName = 0;
        return;
    }
    d->RemoveOutput(name);
}

// Bound once every other global is: its input side, made with it, needs
// them, and its listener must be there for the capabilities that follow.
void WaylandDriver::BindSeat() {
    WaylandGlobals& g = m_globals;
    g.seatVersion = std::min(m_seatOffered, kSeatVersion);
    g.seat = static_cast<wl_seat*>(wl_registry_bind(m_registry, m_seatName, &wl_seat_interface, g.seatVersion));
    m_input = OpenWaylandInput(*this, g.seat);
}

// Answering tells the compositor that the program is alive.
void WaylandDriver::Ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }

}  // namespace ui::display
