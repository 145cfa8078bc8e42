// The seat's keyboard: the compositor's keymap and modifiers through
// xkbcommon, its focus, and the repeat of a held key, which a Wayland
// client makes itself at the rate the compositor names.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>

#include "app/ui/display/wayland/wayland_seat_host.h"
#include "app/ui/display/xkb/xkb_keys.h"

namespace ui::display {

class WaylandKeyboard {
public:
    // Takes the keyboard; its events go to host.
    WaylandKeyboard(wl_keyboard* keyboard, SeatHost& host, InputSerial& serial);
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // For the driver's wait: readable when a held key is due to repeat;
    // -1 while no key repeats, so that a still keyboard wakes nothing.
    int RepeatFd() const { return m_repeating != 0 ? m_timer : -1; }
    // RepeatFd was readable: the key's repeats, one for each period gone.
    void RepeatDue();

    // A keymap not compiled yet is a fresh state, with nothing held.
    bool ShiftDown() const { return !m_keymapPending && m_keys.ShiftDown(); }
    // The window with the keyboard, or 0, and its surface.
    std::uintptr_t Focus() const { return m_focus; }
    wl_surface* FocusSurface() const { return m_focusSurface; }
    // The surface is about to go: the keyboard is no longer on it.
    void SurfaceGone(wl_surface* surface);

private:
    static void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size);
    static void Enter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array* keys);
    static void Leave(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface);
    static void Key(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
                    std::uint32_t state);
    static void Modifiers(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t depressed,
                          std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    static void RepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay);
    static const wl_keyboard_listener kListener;

    // The keys, with the latest keymap compiled.
    XkbKeys& Keys();
    void Pressed(std::uint32_t keycode);
    void StartRepeat(std::uint32_t keycode);
    void StopRepeat();

    wl_keyboard* m_keyboard;
    SeatHost& m_host;
    InputSerial& m_serial;
    XkbKeys m_keys;
    // The compositor's keymap as it came, compiled when a key or the
    // modifiers first need it: compiling takes a millisecond or more, which
    // would otherwise come before the first frame.
    std::string m_pendingKeymap;
    bool m_keymapPending = false;
    std::uintptr_t m_focus = 0;
    wl_surface* m_focusSurface = nullptr;
    int m_timer = -1;                // a timerfd, armed while a key repeats
    std::uint32_t m_repeating = 0;   // the xkb keycode that repeats, or 0
    // Keys a second, and the milliseconds before the first repeat, until
    // the compositor says; a rate of 0 repeats nothing.
    int m_rate = 25;
    int m_delay = 600;
};

}  // namespace ui::display
