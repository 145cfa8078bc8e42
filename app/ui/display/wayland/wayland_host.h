// What the input side asks of the driver: what the seat's devices ask
// (SeatHost: windows, client points, events), and for the seat as a whole
// the connection, its globals, and the press that may start a move.
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "app/ui/display/geometry.h"
#include "app/ui/display/wayland/wayland_globals.h"
#include "app/ui/display/wayland/wayland_seat_host.h"

namespace ui::display {

class WaylandHost : public SeatHost {
public:
    virtual wl_display* Connection() const = 0;
    virtual const WaylandGlobals& Globals() const = 0;
    // A press of the first button, told before its MouseDown is pushed: on a
    // caption the driver draws, it starts the compositor's move.
    virtual void Pressed(std::uintptr_t window, Point client, std::uint32_t serial) = 0;
};

}  // namespace ui::display
