// The compositor's globals the driver binds at start, for every part of the
// driver: null where the compositor does not offer one.
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "fractional-scale-v1-client-protocol.h"
#include "primary-selection-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace ui::display {

struct WaylandGlobals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wl_seat* seat = nullptr;  // the first seat; Quolt takes input from one
    std::uint32_t seatVersion = 0;
    wl_data_device_manager* dataDevices = nullptr;
    zwp_primary_selection_device_manager_v1* primarySelections = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* fractionalScales = nullptr;
    xdg_activation_v1* activation = nullptr;
    zxdg_output_manager_v1* outputManager = nullptr;
};

// A proxy given back to the library where there is one, and forgotten.
template <typename Proxy>
void LetGo(Proxy*& proxy, void (*destroy)(Proxy*)) {
    if (proxy != nullptr) destroy(proxy);
    proxy = nullptr;
}

}  // namespace ui::display
