#include "app/ui/display/xkb/xkb_keys.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <clocale>
#include <string>

#include "app/ui/display/pixel/keysym_keys.h"

namespace ui::display {

xkb_compose_table* XkbKeys::LocaleComposeTable(xkb_context* context) {
    const char* locale = std::setlocale(LC_CTYPE, nullptr);
    return xkb_compose_table_new_from_locale(context, locale != nullptr ? locale : "C", XKB_COMPOSE_COMPILE_NO_FLAGS);
}

XkbKeys::XkbKeys(ComposeTableSource composeTable)
    : m_composeSource(std::move(composeTable)), m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

XkbKeys::~XkbKeys() {
    xkb_compose_state_unref(m_compose);
    xkb_compose_table_unref(m_composeTable);
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

bool XkbKeys::SetKeymap(std::string_view text) {
    if (m_context == nullptr) return false;
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(m_context, text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) return false;
    xkb_state* state = xkb_state_new(keymap);
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return false;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    return true;
}

void XkbKeys::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    if (m_state != nullptr) xkb_state_update_mask(m_state, depressed, latched, locked, 0, 0, group);
}

bool XkbKeys::Repeats(std::uint32_t keycode) const {
    return m_keymap != nullptr && xkb_keymap_key_repeats(m_keymap, keycode) != 0;
}

void XkbKeys::ResetCompose() {
    if (m_compose != nullptr) xkb_compose_state_reset(m_compose);
}

bool XkbKeys::ShiftDown() const {
    return m_state != nullptr && xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0;
}

std::uint32_t XkbKeys::PlainKeysym(std::uint32_t keycode) const {
    const xkb_keysym_t* syms = nullptr;
    const xkb_layout_index_t layout = xkb_state_key_get_layout(m_state, keycode);
    if (layout == XKB_LAYOUT_INVALID) return XKB_KEY_NoSymbol;
    return xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, 0, &syms) == 1 ? syms[0] : XKB_KEY_NoSymbol;
}

void XkbKeys::OpenCompose() {
    m_composeOpened = true;
    if (!m_composeSource) return;
    m_composeTable = m_composeSource(m_context);
    if (m_composeTable != nullptr) m_compose = xkb_compose_state_new(m_composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
}

bool XkbKeys::Press(std::uint32_t keycode, InputEvent& event) { return Translate(keycode, true, event); }

bool XkbKeys::Repeat(std::uint32_t keycode, InputEvent& event) { return Translate(keycode, false, event); }

bool XkbKeys::Translate(std::uint32_t keycode, bool compose, InputEvent& event) {
    if (m_state == nullptr) return false;
    PressedKey press;
    press.plainKeysym = PlainKeysym(keycode);
    press.keysym = xkb_state_key_get_one_sym(m_state, keycode);
    if (compose && !m_composeOpened && MayType(press.plainKeysym)) OpenCompose();
    char buf[64];
    std::string composed;
    bool textTaken = false;
    if (compose && m_compose != nullptr &&
        xkb_compose_state_feed(m_compose, press.keysym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(m_compose)) {
        case XKB_COMPOSE_COMPOSING: return false;
        case XKB_COMPOSE_CANCELLED:
            // The key that broke the sequence goes with it, as an input
            // method drops it: Esc there must not close the dialog.
            xkb_compose_state_reset(m_compose);
            return false;
        case XKB_COMPOSE_COMPOSED: {
            press.keysym = xkb_compose_state_get_one_sym(m_compose);
            const int n = xkb_compose_state_get_utf8(m_compose, buf, sizeof buf);
            if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) composed.assign(buf, static_cast<std::size_t>(n));
            xkb_compose_state_reset(m_compose);
            textTaken = true;
            break;
        }
        case XKB_COMPOSE_NOTHING: break;
        }
    }
    if (textTaken) {
        press.text = composed;
    } else {
        const int n = xkb_state_key_get_utf8(m_state, keycode, buf, sizeof buf);
        if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) press.text = std::string_view(buf, static_cast<std::size_t>(n));
    }
    press.shift = ShiftDown();
    press.ctrl = xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0;
    press.alt = xkb_state_mod_name_is_active(m_state, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0;
    return KeyEventFor(press, event);
}

}  // namespace ui::display
