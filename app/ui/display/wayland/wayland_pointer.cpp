#include "app/ui/display/wayland/wayland_pointer.h"

#include <linux/input-event-codes.h>

namespace ui::display {

const wl_pointer_listener WaylandPointer::kListener = {
    &WaylandPointer::Enter,      &WaylandPointer::Leave,        &WaylandPointer::Motion,
    &WaylandPointer::Button,     &WaylandPointer::Axis,         &WaylandPointer::Frame,
    &WaylandPointer::AxisSource, &WaylandPointer::AxisStop,     &WaylandPointer::AxisDiscrete,
    &WaylandPointer::AxisValue120,
};

WaylandPointer::WaylandPointer(wl_pointer* pointer, SeatHost& host, InputSerial& serial, WaylandCursor& cursor,
                               Wiring wiring)
    : m_pointer(pointer), m_host(host), m_serial(serial), m_cursor(cursor), m_wiring(std::move(wiring)) {
    wl_pointer_add_listener(m_pointer, &kListener, this);
}

WaylandPointer::~WaylandPointer() {
    if (wl_pointer_get_version(m_pointer) >= WL_POINTER_RELEASE_SINCE_VERSION) wl_pointer_release(m_pointer);
    else wl_pointer_destroy(m_pointer);
}

InputEvent WaylandPointer::At(InputEvent::Kind kind) const {
    InputEvent e;
    e.kind = kind;
    e.window = m_focus;
    e.pt = m_host.ClientPoint(m_focus, m_x, m_y);
    e.shift = m_wiring.shiftDown && m_wiring.shiftDown();
    return e;
}

void WaylandPointer::ShowShape() {
    if (m_focus == 0) return;
    const bool beam = m_host.OverTextField(m_focus, m_host.ClientPoint(m_focus, m_x, m_y));
    m_cursor.Show(m_pointer, m_enterSerial, beam ? CursorShape::TextBeam : CursorShape::Arrow,
                  m_host.ScaleOf(m_focus));
}

void WaylandPointer::Repainted(std::uintptr_t id) {
    if (id == m_focus) ShowShape();
}

void WaylandPointer::Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                           wl_fixed_t y) {
    auto* self = static_cast<WaylandPointer*>(data);
    self->m_focus = surface != nullptr ? self->m_host.WindowOf(surface) : 0;
    self->m_focusSurface = self->m_focus != 0 ? surface : nullptr;
    self->m_enterSerial = serial;
    self->m_x = wl_fixed_to_double(x);
    self->m_y = wl_fixed_to_double(y);
    // Each entry must set the image again, or the compositor's stays.
    self->ShowShape();
}

void WaylandPointer::Leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    auto* self = static_cast<WaylandPointer*>(data);
    self->m_focus = 0;
    self->m_focusSurface = nullptr;
    self->m_wheel.Stop();
}

void WaylandPointer::SurfaceGone(wl_surface* surface) {
    if (surface == nullptr || surface != m_focusSurface) return;
    m_focus = 0;
    m_focusSurface = nullptr;
}

void WaylandPointer::Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* self = static_cast<WaylandPointer*>(data);
    self->m_x = wl_fixed_to_double(x);
    self->m_y = wl_fixed_to_double(y);
    self->ShowShape();
}

void WaylandPointer::Button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
                            std::uint32_t state) {
    auto* self = static_cast<WaylandPointer*>(data);
    const bool press = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // A compositor takes a pointer's grab from its press alone (weston and
    // mutter refuse a popup named by the release that followed).
    if (press) {
        self->m_serial.last = serial;
        self->m_serial.grab = serial;
    }
    if (self->m_focus == 0) return;
    switch (button) {
    case BTN_LEFT: {
        InputEvent e = self->At(press ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp);
        if (press && self->m_wiring.pressed) self->m_wiring.pressed(e.window, e.pt, serial);
        self->m_host.Push(std::move(e));
        break;
    }
    case BTN_MIDDLE:
        // The primary selection is dropped where the middle button goes down.
        if (press && self->m_wiring.pasteSelection)
            self->m_wiring.pasteSelection(self->At(InputEvent::Kind::PasteSelection));
        break;
    default: break;
    }
}

void WaylandPointer::Axis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
    auto* self = static_cast<WaylandPointer*>(data);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    self->m_wheel.Continuous(wl_fixed_to_double(value));
    // Before version 5 no frame ends a group: each event is one.
    if (wl_pointer_get_version(self->m_pointer) < WL_POINTER_FRAME_SINCE_VERSION) self->WheelFrameEnded();
}

void WaylandPointer::Frame(void* data, wl_pointer*) { static_cast<WaylandPointer*>(data)->WheelFrameEnded(); }

void WaylandPointer::AxisSource(void*, wl_pointer*, std::uint32_t) {}

void WaylandPointer::AxisStop(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis) {
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) static_cast<WaylandPointer*>(data)->m_wheel.Stop();
}

void WaylandPointer::AxisDiscrete(void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete) {
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) static_cast<WaylandPointer*>(data)->m_wheel.Discrete(discrete);
}

void WaylandPointer::AxisValue120(void* data, wl_pointer*, std::uint32_t axis, std::int32_t value120) {
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) static_cast<WaylandPointer*>(data)->m_wheel.Value120(value120);
}

void WaylandPointer::WheelFrameEnded() {
    const int notches = m_wheel.EndFrame();
    if (notches == 0 || m_focus == 0) return;
    InputEvent e = At(InputEvent::Kind::Wheel);
    e.wheel = notches;
    m_host.Push(std::move(e));
}

}  // namespace ui::display
