// The input side of the one seat: keyboard (keymap, repeat, compose),
// pointer (buttons, wheel, cursor) and the clipboard and primary selection.
// The driver makes it when the seat appears and asks it what its wait needs.
#pragma once

#include <poll.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/ui/display/wayland/wayland_host.h"

namespace ui::display {

// The wl_seat version the driver binds (at most this, as offered).
inline constexpr std::uint32_t kSeatVersion = 8;

class WaylandInput {
public:
    virtual ~WaylandInput() = default;

    // When the wait must wake for the input side (a held key repeats);
    // nullopt when nothing is due.
    virtual std::optional<std::chrono::steady_clock::time_point> Due() const = 0;
    // Called from the wait once Due has passed: pushes what is due.
    virtual void Elapsed() = 0;
    // Descriptors of transfers under way (a selection read or written), for
    // the wait; and the wait's answer for them, in the same order.
    virtual void AddFds(std::vector<pollfd>& fds) = 0;
    virtual void FdsReady(std::span<const pollfd> fds) = 0;

    // The serial of the last key or button event, press or release, for a
    // popup's grab, a move and an activation token; 0 before any.
    virtual std::uint32_t LastSerial() const = 0;
    // The serial of the last key, button or modifiers event, for a popup's
    // grab; 0 before any.
    virtual std::uint32_t GrabSerial() const = 0;
    // The surface with the keyboard, or null.
    virtual wl_surface* KeyboardSurface() const = 0;
    // A surface is about to be destroyed: nothing of the input side may
    // point at it any longer.
    virtual void SurfaceGone(wl_surface* surface) = 0;
    // The window was painted: a field may have come or gone under a still
    // pointer, whose shape follows.
    virtual void Painted(std::uintptr_t) {}

    virtual void SetClipboard(const std::string& text) = 0;
    virtual bool Clipboard(std::string& text) = 0;
    virtual void SetSelection(const std::string& text) = 0;
};

// The input side of a seat the driver has bound.
std::unique_ptr<WaylandInput> OpenWaylandInput(WaylandHost& host, wl_seat* seat);

}  // namespace ui::display
