// What the seat's devices (keyboard, pointer, clipboard) ask of the driver
// they serve: which of its windows a surface shows, where a point of that
// surface lies in the window's client area, what lies under the pointer,
// and where their events go. The driver owns its windows and their
// geometry; the devices only ask.
#pragma once

#include <cstdint>

#include "app/ui/display/geometry.h"
#include "app/ui/display/input_event.h"

struct wl_surface;

namespace ui::display {

class SeatHost {
public:
    virtual ~SeatHost() = default;
    // The top-level window a surface shows, or 0 when it is none of ours.
    virtual std::uintptr_t WindowOf(wl_surface* surface) = 0;
    // A point of the window's surface, in surface coordinates, in the
    // window's client coordinates (device units), as the layer gets them.
    virtual Point ClientPoint(std::uintptr_t id, double surfaceX, double surfaceY) = 0;
    // Whether the layer has made the window the active one.
    virtual bool IsActive(std::uintptr_t id) = 0;
    // Whether the window is a popup (a menu), which takes the keyboard with
    // the grab we asked for, never as an activation.
    virtual bool IsPopup(std::uintptr_t) { return false; }
    // The scale the window's surface is drawn at, for the cursor's images.
    virtual int ScaleOf(std::uintptr_t id) = 0;
    // Whether the point (client coordinates) is over a field the user types
    // into, where the pointer shows a text beam.
    virtual bool OverTextField(std::uintptr_t id, Point client) = 0;
    // An event for the layer, in the order it came.
    virtual void Push(InputEvent event) = 0;
};

// The serial of the latest key event, a release too, or button press: what
// a request to own a selection or an activation must name. Enter, modifier
// and button release events do not count there. A popup's grab names the
// latest key or modifiers event or button press: weston grants it only for
// the keyboard's latest serial, which a release and the modifiers event
// renew, or for the pointer's latest press.
struct InputSerial {
    std::uint32_t last = 0;
    std::uint32_t grab = 0;
};

}  // namespace ui::display
