// Keys through xkbcommon, as a Wayland compositor hands them over: a keymap
// as text, the modifiers it reports, and composing with a compose table.
// The keymap and the table are the tests' own, so nothing depends on the
// machine's keyboard files.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <string>
#include <vector>

#include "app/ui/display/virtual_keys.h"
#include "app/ui/display/xkb/xkb_keys.h"
#include "tests/support/test_keymap.h"

namespace ui::display {
namespace {

using namespace keys;
using namespace test;

constexpr const char* kComposeTable = R"(<dead_acute> <e> : "é" eacute
<dead_acute> <E> : "É" Eacute
<dead_acute> <dead_acute> : "´" acute
<Multi_key> <a> <e> : "æ" ae
)";

xkb_compose_table* TestTable(xkb_context* context) {
    const std::string table = kComposeTable;
    return xkb_compose_table_new_from_buffer(context, table.data(), table.size(), "C", XKB_COMPOSE_FORMAT_TEXT_V1,
                                             XKB_COMPOSE_COMPILE_NO_FLAGS);
}

struct Keyboard {
    int tablesMade = 0;
    XkbKeys keys{[this](xkb_context* context) {
        ++tablesMade;
        return TestTable(context);
    }};
    Keyboard() { EXPECT_TRUE(keys.SetKeymap(kKeymap)); }
};

struct Typed {
    bool reported;
    unsigned vk;
    std::string text;
};

// Each key pressed in turn, with the modifiers given for it.
std::vector<Typed> Press(Keyboard& k, std::vector<std::pair<std::uint32_t, std::uint32_t>> keysWithMods) {
    std::vector<Typed> typed;
    for (auto [key, mods] : keysWithMods) {
        k.keys.SetModifiers(mods, 0, 0, 0);
        InputEvent e;
        const bool reported = k.keys.Press(key, e);
        typed.push_back({reported, reported ? e.vk : 0, reported ? e.text : ""});
    }
    return typed;
}

TEST(XkbKeys, KeymapFromTheServerTextCompiles) {
    XkbKeys keys(nullptr);
    EXPECT_FALSE(keys.SetKeymap("xkb_keymap { not a keymap"));
    EXPECT_FALSE(keys.HasKeymap());
    EXPECT_TRUE(keys.SetKeymap(kKeymap));
    EXPECT_FALSE(keys.SetKeymap("garbage"));
    // The good one stays.
    InputEvent e;
    EXPECT_TRUE(keys.Press(kA, e));
    EXPECT_EQ(e.text, "a");
}

TEST(XkbKeys, KeysWithModifiersBecomeTheLayersEvents) {
    const struct {
        const char* what;
        std::uint32_t key, mods;
        unsigned vk;
        std::string text;
        bool shift, ctrl, alt;
    } cases[] = {
        {"a", kA, 0, 'A', "a", false, false, false},
        {"Shift+a", kA, kShift, 'A', "A", true, false, false},
        {"Ctrl+a types nothing", kA, kControl, 'A', "", false, true, false},
        {"Alt+Shift+a is the mnemonic a", kA, kMod1 | kShift, 'A', "a", true, false, true},
        {"Shift+Tab", kTab, kShift, VK_TAB, "", true, false, false},
        {"Return", kReturn, 0, VK_RETURN, "", false, false, false},
        {"Esc", kEsc, 0, VK_ESCAPE, "", false, false, false},
        {"F1", kF1, 0, VK_F1, "", false, false, false},
        {"Shift+period", kPeriod, kShift, 0, ":", true, false, false},
    };
    for (const auto& c : cases) {
        Keyboard k;
        k.keys.SetModifiers(c.mods, 0, 0, 0);
        InputEvent e;
        ASSERT_TRUE(k.keys.Press(c.key, e)) << c.what;
        EXPECT_EQ(e.kind, InputEvent::Kind::Key) << c.what;
        EXPECT_EQ(e.vk, c.vk) << c.what;
        EXPECT_EQ(e.text, c.text) << c.what;
        EXPECT_EQ(e.shift, c.shift) << c.what;
        EXPECT_EQ(e.ctrl, c.ctrl) << c.what;
        EXPECT_EQ(e.alt, c.alt) << c.what;
    }
}

TEST(XkbKeys, ModifiersAloneReportNothing) {
    Keyboard k;
    InputEvent e;
    EXPECT_FALSE(k.keys.Press(kShiftKey, e));
    EXPECT_FALSE(k.keys.Press(kCtrl, e));
}

TEST(XkbKeys, DeadKeysComposeWithTheNextKey) {
    const struct {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
        std::vector<Typed> typed;
    } cases[] = {
        {"acute then e", {{kAcute, 0}, {kE, 0}}, {{false, 0, ""}, {true, 0, "é"}}},
        {"acute then Shift then E", {{kAcute, 0}, {kShiftKey, kShift}, {kE, kShift}},
         {{false, 0, ""}, {false, 0, ""}, {true, 0, "É"}}},
        {"acute twice", {{kAcute, 0}, {kAcute, 0}}, {{false, 0, ""}, {true, 0, "´"}}},
        {"Compose a e", {{kCompose, 0}, {kA, 0}, {kE, 0}}, {{false, 0, ""}, {false, 0, ""}, {true, 0, "æ"}}},
        // A key that ends no sequence goes with it; Esc does not reach the dialog.
        {"acute then Esc, then a", {{kAcute, 0}, {kEsc, 0}, {kA, 0}},
         {{false, 0, ""}, {false, 0, ""}, {true, 'A', "a"}}},
        {"acute then a, then e", {{kAcute, 0}, {kA, 0}, {kE, 0}}, {{false, 0, ""}, {false, 0, ""}, {true, 'E', "e"}}},
        {"e then acute then e", {{kE, 0}, {kAcute, 0}, {kE, 0}}, {{true, 'E', "e"}, {false, 0, ""}, {true, 0, "é"}}},
    };
    for (const auto& c : cases) {
        Keyboard k;
        const std::vector<Typed> typed = Press(k, c.keys);
        ASSERT_EQ(typed.size(), c.typed.size()) << c.what;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            EXPECT_EQ(typed[i].reported, c.typed[i].reported) << c.what << ", key " << i;
            EXPECT_EQ(typed[i].vk, c.typed[i].vk) << c.what << ", key " << i;
            EXPECT_EQ(typed[i].text, c.typed[i].text) << c.what << ", key " << i;
        }
    }
}

TEST(XkbKeys, ASequenceBegunIsForgottenWhenTheKeyboardLeaves) {
    Keyboard k;
    InputEvent e;
    EXPECT_FALSE(k.keys.Press(kAcute, e));
    k.keys.ResetCompose();
    ASSERT_TRUE(k.keys.Press(kE, e));
    EXPECT_EQ(e.text, "e");
}

TEST(XkbKeys, TheComposeTableIsMadeOnceWithTheFirstKeyThatMayType) {
    Keyboard k;
    InputEvent e;
    for (std::uint32_t key : {kTab, kReturn, kEsc, kF1, kShiftKey}) k.keys.Press(key, e);
    EXPECT_EQ(k.tablesMade, 0);
    EXPECT_FALSE(k.keys.ComposeOpened());
    k.keys.Press(kA, e);
    EXPECT_EQ(k.tablesMade, 1);
    for (std::uint32_t key : {kA, kAcute, kE, kPeriod}) k.keys.Press(key, e);
    EXPECT_EQ(k.tablesMade, 1);
}

TEST(XkbKeys, WithoutAComposeTableDeadKeysTypeNothingAndLettersType) {
    XkbKeys keys([](xkb_context*) { return nullptr; });
    ASSERT_TRUE(keys.SetKeymap(kKeymap));
    InputEvent e;
    EXPECT_FALSE(keys.Press(kAcute, e));
    ASSERT_TRUE(keys.Press(kE, e));
    EXPECT_EQ(e.text, "e");
}

TEST(XkbKeys, ARepeatTypesTheKeyAgainWithoutComposing) {
    Keyboard k;
    InputEvent e;
    ASSERT_FALSE(k.keys.Press(kAcute, e));
    ASSERT_TRUE(k.keys.Press(kE, e));
    ASSERT_EQ(e.text, "é");
    ASSERT_TRUE(k.keys.Repeat(kE, e));
    EXPECT_EQ(e.text, "e");
    // Shift pressed while the key is held counts for its next repeat.
    k.keys.SetModifiers(kShift, 0, 0, 0);
    ASSERT_TRUE(k.keys.Repeat(kE, e));
    EXPECT_EQ(e.text, "E");
    EXPECT_TRUE(k.keys.Repeats(kE));
}

}  // namespace
}  // namespace ui::display
