// Keys as X names them (keysyms, which X11 and xkbcommon share) turned into
// the layer's key events: what a pixel driver reports whatever its protocol.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/ui/display/input_event.h"

namespace ui::display {

// The layer's virtual key for a keysym, or 0 when it routes none.
unsigned VirtualKeyOf(std::uint32_t keysym);

// Whether a key, by the keysym of its first level, may type: the function
// block's keys (Esc, Enter, Tab, arrows, F-keys, modifiers) type nothing and
// need no input method or compose table; the keypad and Compose may.
bool MayType(std::uint32_t plainKeysym);

struct PressedKey {
    std::uint32_t keysym = 0;       // with the modifiers and any composing applied; 0 for none
    std::uint32_t plainKeysym = 0;  // of the key's first level
    std::string_view text;          // what it types, UTF-8
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The key event for a press, window left 0; false when the key means
// nothing to the layer (no virtual key and no printable text).
bool KeyEventFor(const PressedKey& press, InputEvent& event);

}  // namespace ui::display
