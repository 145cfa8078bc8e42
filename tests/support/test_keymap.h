// A keymap of the tests' own, in xkbcommon's text format, as a compositor
// hands one over: a few letters, a dead key, Compose, Tab, Return, Esc, F1
// and the modifiers, so that nothing depends on the machine's keyboard files.
#pragma once

#include <cstdint>

namespace ui::display::test {

inline constexpr const char* kKeymap = R"(xkb_keymap {
xkb_keycodes "test" {
    minimum = 8; maximum = 255;
    <ESC> = 9; <TAB> = 23; <AD03> = 26; <RTRN> = 36; <LCTL> = 37; <AC01> = 38;
    <AC11> = 48; <LFSH> = 50; <AB09> = 60; <LALT> = 64; <FK01> = 67; <CMPS> = 135;
};
xkb_types "test" {
    virtual_modifiers Alt;
    type "ONE_LEVEL" { modifiers = none; level_name[Level1] = "Any"; };
    type "TWO_LEVEL" { modifiers = Shift; map[Shift] = Level2; level_name[Level1] = "Base"; level_name[Level2] = "Shift"; };
    type "ALPHABETIC" { modifiers = Shift + Lock; map[Shift] = Level2; map[Lock] = Level2;
                        level_name[Level1] = "Base"; level_name[Level2] = "Caps"; };
};
xkb_compatibility "test" {
    interpret Shift_L { action = SetMods(modifiers = Shift); };
    interpret Control_L { action = SetMods(modifiers = Control); };
    interpret Alt_L { action = SetMods(modifiers = Mod1); };
};
xkb_symbols "test" {
    key <ESC> { [ Escape ] };
    key <TAB> { [ Tab, ISO_Left_Tab ] };
    key <AD03> { type = "ALPHABETIC", [ e, E ] };
    key <RTRN> { [ Return ] };
    key <LCTL> { [ Control_L ] };
    key <AC01> { type = "ALPHABETIC", [ a, A ] };
    key <AC11> { [ dead_acute, dead_diaeresis ] };
    key <LFSH> { [ Shift_L ] };
    key <AB09> { [ period, colon ] };
    key <LALT> { [ Alt_L ] };
    key <FK01> { [ F1 ] };
    key <CMPS> { [ Multi_key ] };
    modifier_map Shift { <LFSH> };
    modifier_map Control { <LCTL> };
    modifier_map Mod1 { <LALT> };
};
};
)";

// xkb keycodes of the keymap (the kernel's key numbers are 8 less).
constexpr std::uint32_t kEsc = 9, kTab = 23, kE = 26, kReturn = 36, kCtrl = 37, kA = 38, kAcute = 48, kShiftKey = 50,
                        kPeriod = 60, kF1 = 67, kCompose = 135;
// The real modifiers' bits, in xkbcommon's fixed order.
constexpr std::uint32_t kShift = 1u << 0, kControl = 1u << 2, kMod1 = 1u << 3;

}  // namespace ui::display::test
