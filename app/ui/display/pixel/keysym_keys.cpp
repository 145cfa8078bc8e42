#include "app/ui/display/pixel/keysym_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "app/ui/display/virtual_keys.h"

namespace ui::display {

using namespace keys;

unsigned VirtualKeyOf(std::uint32_t k) {
    switch (k) {
    case XKB_KEY_BackSpace: return VK_BACK;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return VK_TAB;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return VK_RETURN;
    case XKB_KEY_Escape: return VK_ESCAPE;
    case XKB_KEY_space: return VK_SPACE;
    case XKB_KEY_Prior: return VK_PRIOR;
    case XKB_KEY_Next: return VK_NEXT;
    case XKB_KEY_End: return VK_END;
    case XKB_KEY_Home: return VK_HOME;
    case XKB_KEY_Left: return VK_LEFT;
    case XKB_KEY_Up: return VK_UP;
    case XKB_KEY_Right: return VK_RIGHT;
    case XKB_KEY_Down: return VK_DOWN;
    case XKB_KEY_Insert: return VK_INSERT;
    case XKB_KEY_Delete: return VK_DELETE;
    default: break;
    }
    if (k >= XKB_KEY_F1 && k <= XKB_KEY_F12) return VK_F1 + (k - XKB_KEY_F1);
    if (k >= XKB_KEY_a && k <= XKB_KEY_z) return 'A' + (k - XKB_KEY_a);
    if (k >= XKB_KEY_A && k <= XKB_KEY_Z) return k;
    if (k >= XKB_KEY_0 && k <= XKB_KEY_9) return k;
    return 0;
}

bool MayType(std::uint32_t plain) {
    if (plain == XKB_KEY_Multi_key || (plain >= XKB_KEY_KP_Space && plain <= XKB_KEY_KP_Equal)) return true;
    return plain < 0xFF00 || plain > 0xFFFF;
}

bool KeyEventFor(const PressedKey& press, InputEvent& e) {
    e.kind = InputEvent::Kind::Key;
    e.shift = press.shift || press.keysym == XKB_KEY_ISO_Left_Tab;
    e.ctrl = press.ctrl;
    e.alt = press.alt;
    e.vk = VirtualKeyOf(press.keysym != 0 ? press.keysym : press.plainKeysym);
    e.text.clear();
    // Control characters (Return's CR, Ctrl+letter's codes, DEL) type nothing.
    const std::string_view t = press.text;
    if (!t.empty() && static_cast<unsigned char>(t[0]) >= 0x20 && t[0] != 0x7F) e.text.assign(t);
    // Alt with a letter is a mnemonic, whatever the keyboard's shift state.
    if (e.alt && e.vk >= 'A' && e.vk <= 'Z') e.text = std::string(1, static_cast<char>(e.vk - 'A' + 'a'));
    return e.vk != 0 || !e.text.empty();
}

}  // namespace ui::display
