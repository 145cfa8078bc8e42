// Input as a driver reports it, before the layer turns it into messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ui/display/geometry.h"

namespace ui::display {

// The most bytes a paste carries: what a single-line edit holds by default.
// A longer paste is cut there as it arrives, never held whole.
inline constexpr std::size_t kPasteLimit = 32767;

struct InputEvent {
    enum class Kind {
        Key,        // vk, with text for a printable key
        MouseDown,  // pt
        MouseUp,
        Wheel,      // pt, wheel
        Paste,      // text, for the window with the focus, at most kPasteLimit bytes
        Close,      // the window manager's close of `window`
        Iconify,    // the window manager minimised `window`
        Restore,    // and restored it
        Activate,   // the window manager raised or focused `window`
        Moved,      // the window manager moved `window`: pt is its client origin on the screen
        Framed,     // the window manager framed `window`: frame holds what it adds on each side
        PasteSelection,  // text, the primary selection, dropped at pt
        Resize,     // the screen changed size
        FrameChanged,  // the look's frame is new: frameBefore is what windows were laid out with
        Repaint,    // the screen must be painted again
        Quit,       // a signal or a lost display: end the program
    };
    Kind kind = Kind::Key;
    unsigned vk = 0;
    std::string text;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    int wheel = 0;               // notches, positive away from the user
    int status = 0;              // Quit: the exit status it asks for
    Point pt;                    // screen coordinates, or client ones of `window`
    Rect frame;                  // Framed: the widths left, top, right and bottom
    std::uintptr_t window = 0;   // the top-level the event belongs to; 0 for the screen
    Rect frameBefore;            // FrameChanged: the widths left, top, right and bottom
};

// An event of one top-level window, the rest to be filled in.
inline InputEvent WindowEvent(InputEvent::Kind kind, std::uintptr_t id) {
    InputEvent e;
    e.kind = kind;
    e.window = id;
    return e;
}

}  // namespace ui::display
