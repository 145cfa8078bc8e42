// A keyboard as xkbcommon reads it: a keymap given as text, the modifiers'
// state, and composing through a compose table, turning each pressed key
// into the layer's key event.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/ui/display/input_event.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace ui::display {

class XkbKeys {
public:
    // Makes the compose table; null where there is none.
    using ComposeTableSource = std::function<xkb_compose_table*(xkb_context*)>;
    // The locale's compose table (LC_CTYPE as the program set it).
    static xkb_compose_table* LocaleComposeTable(xkb_context* context);

    explicit XkbKeys(ComposeTableSource composeTable = LocaleComposeTable);
    ~XkbKeys();
    XkbKeys(const XkbKeys&) = delete;
    XkbKeys& operator=(const XkbKeys&) = delete;

    // False when xkbcommon could not start (no memory).
    bool Ok() const { return m_context != nullptr; }
    // A keymap in xkbcommon's text format; false, and the old one kept,
    // when it does not compile.
    bool SetKeymap(std::string_view text);
    bool HasKeymap() const { return m_keymap != nullptr; }
    // The modifiers as the server reports them.
    void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);

    // A key (xkb keycode: evdev + 8) pressed: the key event, window left 0,
    // or false when the layer gets nothing (a key that only composes, a
    // modifier, a key without a meaning).
    bool Press(std::uint32_t keycode, InputEvent& event);
    // The same key again while it is held: composing is not fed again.
    bool Repeat(std::uint32_t keycode, InputEvent& event);
    bool Repeats(std::uint32_t keycode) const;
    // The keyboard left us: a sequence begun is forgotten.
    void ResetCompose();

    bool ShiftDown() const;
    // Whether the compose table was asked for yet.
    bool ComposeOpened() const { return m_composeOpened; }

private:
    bool Translate(std::uint32_t keycode, bool compose, InputEvent& event);
    std::uint32_t PlainKeysym(std::uint32_t keycode) const;
    void OpenCompose();

    ComposeTableSource m_composeSource;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    // Reading the locale's compose table costs a few milliseconds and a
    // good part of a megabyte: it waits for the first key that may type.
    bool m_composeOpened = false;
    xkb_compose_table* m_composeTable = nullptr;
    xkb_compose_state* m_compose = nullptr;
};

}  // namespace ui::display
