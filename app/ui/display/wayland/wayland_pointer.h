// The seat's pointer: presses of the first button at client coordinates,
// the wheel's notches at the pointer, the middle button's paste of the
// primary selection, and the cursor's shape over what lies under it.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "app/ui/display/wayland/wayland_cursor.h"
#include "app/ui/display/wayland/wayland_seat_host.h"
#include "app/ui/display/wayland/wheel_notches.h"

namespace ui::display {

class WaylandPointer {
public:
    struct Wiring {
        // Whether Shift is held, as the keyboard knows it.
        std::function<bool()> shiftDown;
        // A middle click: the PasteSelection event for it, text still to come.
        std::function<void(InputEvent)> pasteSelection;
        // A press of the first button, told before its MouseDown goes to the
        // layer (on a caption the driver draws, it moves the window).
        std::function<void(std::uintptr_t window, Point client, std::uint32_t serial)> pressed;
    };
    // Takes the pointer; its events go to host.
    WaylandPointer(wl_pointer* pointer, SeatHost& host, InputSerial& serial, WaylandCursor& cursor, Wiring wiring);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

    // The window was painted: a field may have come or gone under a still pointer.
    void Repainted(std::uintptr_t id);
    // The surface is about to go: the pointer is no longer over it.
    void SurfaceGone(wl_surface* surface);

private:
    static void Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    static void Leave(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface);
    static void Motion(void* data, wl_pointer*, std::uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void Button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t button,
                       std::uint32_t state);
    static void Axis(void* data, wl_pointer*, std::uint32_t time, std::uint32_t axis, wl_fixed_t value);
    static void Frame(void* data, wl_pointer*);
    static void AxisSource(void* data, wl_pointer*, std::uint32_t source);
    static void AxisStop(void* data, wl_pointer*, std::uint32_t time, std::uint32_t axis);
    static void AxisDiscrete(void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete);
    static void AxisValue120(void* data, wl_pointer*, std::uint32_t axis, std::int32_t value120);
    static const wl_pointer_listener kListener;

    InputEvent At(InputEvent::Kind kind) const;
    void ShowShape();
    void WheelFrameEnded();

    wl_pointer* m_pointer;
    SeatHost& m_host;
    InputSerial& m_serial;
    WaylandCursor& m_cursor;
    Wiring m_wiring;
    std::uintptr_t m_focus = 0;  // the window under the pointer, or 0
    wl_surface* m_focusSurface = nullptr;
    std::uint32_t m_enterSerial = 0;
    double m_x = 0, m_y = 0;     // surface coordinates
    WheelNotches m_wheel;
};

}  // namespace ui::display
