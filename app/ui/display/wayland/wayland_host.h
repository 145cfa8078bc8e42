// What the input side (seat, keyboard, pointer, clipboard) asks of the
// driver: the connection and its globals, which of our surfaces is which
// window of the layer, and the driver's queue of input events.
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "app/ui/display/geometry.h"
#include "app/ui/display/input_event.h"
#include "app/ui/display/wayland/wayland_globals.h"

namespace ui::display {

class WaylandHost {
public:
    virtual wl_display* Connection() const = 0;
    virtual const WaylandGlobals& Globals() const = 0;
    // The layer's window shown on a surface of ours, or 0 (a cursor's
    // surface, one already gone).
    virtual std::uintptr_t WindowOf(wl_surface* surface) const = 0;
    // A point on a surface (surface coordinates, as the pointer reports
    // them) in its window's client coordinates, in device pixels: the frame
    // we draw lies at negative coordinates or beyond the client's size.
    virtual Point ClientPoint(wl_surface* surface, wl_fixed_t x, wl_fixed_t y) const = 0;
    // Device pixels per surface unit, for a cursor's size.
    virtual double Density() const = 0;
    // An event for the layer, in the order it came.
    virtual void Push(InputEvent event) = 0;
    // A press of the first button, told before its MouseDown is pushed: on a
    // caption the driver draws, it starts the compositor's move.
    virtual void Pressed(std::uintptr_t window, Point client, std::uint32_t serial) = 0;

protected:
    ~WaylandHost() = default;
};

}  // namespace ui::display
