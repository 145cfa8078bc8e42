// Keys as X names them, turned into the layer's key events: the mapping the
// X11 and Wayland drivers share.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <string>

#include "app/ui/display/pixel/keysym_keys.h"
#include "app/ui/display/virtual_keys.h"

namespace ui::display {
namespace {

using namespace keys;

TEST(KeysymKeys, VirtualKeyOfEachRoutedKey) {
    const struct {
        std::uint32_t keysym;
        unsigned vk;
    } cases[] = {
        {XKB_KEY_BackSpace, VK_BACK},   {XKB_KEY_Tab, VK_TAB},         {XKB_KEY_ISO_Left_Tab, VK_TAB},
        {XKB_KEY_Return, VK_RETURN},    {XKB_KEY_KP_Enter, VK_RETURN}, {XKB_KEY_Escape, VK_ESCAPE},
        {XKB_KEY_space, VK_SPACE},      {XKB_KEY_Prior, VK_PRIOR},     {XKB_KEY_Next, VK_NEXT},
        {XKB_KEY_End, VK_END},          {XKB_KEY_Home, VK_HOME},       {XKB_KEY_Left, VK_LEFT},
        {XKB_KEY_Up, VK_UP},            {XKB_KEY_Right, VK_RIGHT},     {XKB_KEY_Down, VK_DOWN},
        {XKB_KEY_Insert, VK_INSERT},    {XKB_KEY_Delete, VK_DELETE},   {XKB_KEY_F1, VK_F1},
        {XKB_KEY_F4, VK_F4},            {XKB_KEY_F12, VK_F1 + 11},     {XKB_KEY_a, 'A'},
        {XKB_KEY_z, 'Z'},               {XKB_KEY_A, 'A'},              {XKB_KEY_Z, 'Z'},
        {XKB_KEY_0, '0'},               {XKB_KEY_9, '9'},
        // Keys the layer does not route.
        {XKB_KEY_F13, 0},               {XKB_KEY_Shift_L, 0},          {XKB_KEY_KP_1, 0},
        {XKB_KEY_adiaeresis, 0},        {XKB_KEY_dead_acute, 0},       {XKB_KEY_period, 0},
        {XKB_KEY_NoSymbol, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyOf(c.keysym), c.vk) << std::hex << c.keysym;
}

TEST(KeysymKeys, OnlyKeysThatMayTypeAskForComposing) {
    const struct {
        std::uint32_t keysym;
        bool mayType;
    } cases[] = {
        {XKB_KEY_a, true},           {XKB_KEY_dead_acute, true},  {XKB_KEY_Multi_key, true},
        {XKB_KEY_KP_Space, true},    {XKB_KEY_KP_7, true},        {XKB_KEY_KP_Equal, true},
        {XKB_KEY_EuroSign, true},    {0x1000101, true},           {XKB_KEY_Return, false},
        {XKB_KEY_Escape, false},     {XKB_KEY_Tab, false},        {XKB_KEY_Left, false},
        {XKB_KEY_F1, false},         {XKB_KEY_Shift_L, false},    {XKB_KEY_Control_L, false},
        {XKB_KEY_KP_Home, true},  // the keypad types digits under Num Lock
    };
    for (const auto& c : cases) EXPECT_EQ(MayType(c.keysym), c.mayType) << std::hex << c.keysym;
}

TEST(KeysymKeys, KeyEventsAsTheLayerTakesThem) {
    const struct {
        const char* what;
        PressedKey press;
        bool reported;
        unsigned vk;
        std::string text;
        bool shift, ctrl, alt;
    } cases[] = {
        {"a letter", {XKB_KEY_a, XKB_KEY_a, "a"}, true, 'A', "a", false, false, false},
        {"a shifted letter", {XKB_KEY_A, XKB_KEY_a, "A", true}, true, 'A', "A", true, false, false},
        {"Ctrl+A types no control code", {XKB_KEY_a, XKB_KEY_a, "\x01", false, true}, true, 'A', "", false, true,
         false},
        {"Alt+Shift+F is the mnemonic f", {XKB_KEY_F, XKB_KEY_f, "F", true, false, true}, true, 'F', "f", true,
         false, true},
        {"Return types nothing", {XKB_KEY_Return, XKB_KEY_Return, "\r"}, true, VK_RETURN, "", false, false, false},
        {"Delete's DEL types nothing", {XKB_KEY_Delete, XKB_KEY_Delete, "\x7f"}, true, VK_DELETE, "", false, false,
         false},
        {"Shift+Tab is Tab with Shift", {XKB_KEY_ISO_Left_Tab, XKB_KEY_Tab, "\t"}, true, VK_TAB, "", true, false,
         false},
        {"a composed letter has text only", {XKB_KEY_eacute, XKB_KEY_dead_acute, "\xc3\xa9"}, true, 0,
         "\xc3\xa9", false, false, false},
        {"no keysym falls back to the plain one", {0, XKB_KEY_q, ""}, true, 'Q', "", false, false, false},
        {"a dead key alone is nothing", {XKB_KEY_dead_acute, XKB_KEY_dead_acute, ""}, false, 0, "", false, false,
         false},
        {"a modifier alone is nothing", {XKB_KEY_Shift_L, XKB_KEY_Shift_L, "", true}, false, 0, "", true, false,
         false},
        {"a punctuation mark has text only", {XKB_KEY_period, XKB_KEY_period, "."}, true, 0, ".", false, false,
         false},
    };
    for (const auto& c : cases) {
        InputEvent e;
        e.text = "stale";
        EXPECT_EQ(KeyEventFor(c.press, e), c.reported) << c.what;
        if (!c.reported) continue;
        EXPECT_EQ(e.kind, InputEvent::Kind::Key) << c.what;
        EXPECT_EQ(e.vk, c.vk) << c.what;
        EXPECT_EQ(e.text, c.text) << c.what;
        EXPECT_EQ(e.shift, c.shift) << c.what;
        EXPECT_EQ(e.ctrl, c.ctrl) << c.what;
        EXPECT_EQ(e.alt, c.alt) << c.what;
    }
}

}  // namespace
}  // namespace ui::display
