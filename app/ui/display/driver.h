// The seam between the user-interface layer and a screen. A driver has:
//   - a look (look.h): the metrics and the geometry of everything it draws;
//   - one surface per top-level window, which the layer paints through a
//     painter (painter.h) only where the window was invalidated; the driver
//     keeps it and shows it (a grid driver composes the surfaces in z-order
//     into its screen where they changed; X11 copies a back buffer);
//   - one blocking wait that reports input as events, or a wake-up.
// Everything is in device units: cells on a terminal, pixels on X11.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/display/geometry.h"
#include "app/ui/display/icon_image.h"
#include "app/ui/display/input_event.h"
#include "app/ui/display/look.h"
#include "app/ui/display/painter.h"

namespace ui::display {

// Who places top-level windows on a screen: the program, in screen
// coordinates it reads back (X11, the terminal), or a compositor that tells
// no client where its windows are and places them itself, a dialog over the
// owner it names.
enum class Placement { Program, Compositor };

struct TopLevelInfo {
    Rect window;  // screen coordinates, frame included
    Rect client;  // screen coordinates
    std::string caption;
    bool visible = false;
    bool iconic = false;
    bool minimizeBox = false;
    bool active = false;  // has the keyboard
    std::uintptr_t owner = 0;
    const IconResource* icon = nullptr;
};

class Driver {
public:
    virtual ~Driver() = default;

    virtual const Look& GetLook() = 0;
    virtual Rect ScreenRect() = 0;
    virtual Rect WorkArea() = 0;
    virtual Placement WhoPlaces() const { return Placement::Program; }

    virtual void TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) = 0;
    virtual void TopLevelDestroyed(std::uintptr_t id) = 0;
    // The top-level windows, bottom first.
    virtual void Restack(const std::vector<std::uintptr_t>& bottomFirst) = 0;

    // Paints the window's surface inside clip, in its client coordinates (a
    // clip may reach over the frame); what lies outside it is kept.
    virtual Painter& BeginPaint(std::uintptr_t id, Rect clip) = 0;
    virtual void EndPaint(std::uintptr_t id) = 0;
    // Where the caret is shown, in screen coordinates; nullopt hides it.
    virtual void SetCaret(std::optional<Point> at) = 0;
    // Where the focus stands, in screen coordinates: the caret in an edit,
    // else the focused control's first character, which readers follow.
    virtual void SetFocusPoint(std::optional<Point>) {}
    // Shows what was painted since the last call.
    virtual void Present() = 0;

    // Blocks until input arrives (true, event filled) or wakeFd is readable
    // (false). No timeout: nothing polls.
    virtual bool Wait(int wakeFd, InputEvent& event) = 0;
    // Input that has arrived already, without waiting (false when none): the
    // layer handles it all before it paints.
    virtual bool TakePending(InputEvent& event) = 0;

    virtual void SetClipboard(const std::string& text) = 0;
    // The clipboard's text for a paste into the focus: true, with the text,
    // when the driver has it at hand; false when another program holds it,
    // and then its text comes later as a Paste event, or never when that
    // program does not answer in time. Nothing waits for it.
    virtual bool Clipboard(std::string& text) = 0;
    // Text the user selected, for screens with a primary selection.
    virtual void SetSelection(const std::string&) {}

    // Where this screen's accessibility bus is: nullopt where readers read
    // the screen itself (a terminal), "" where the session bus is to be
    // asked, else the bus's address.
    virtual std::optional<std::string> AccessibilityBus() { return std::nullopt; }

    // Puts the window in front with the keyboard even when it is active
    // already: a window manager may have raised another over it.
    virtual void Raise(std::uintptr_t) {}
};

}  // namespace ui::display
