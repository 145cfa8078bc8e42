// The terminal's key decoder, fed bytes as a terminal sends them, whole or
// cut anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/display/tty/key_decoder.h"
#include "app/ui/display/virtual_keys.h"

namespace {

using ui::display::InputEvent;
using ui::display::KeyDecoder;
using namespace ui::display::keys;
using Kind = InputEvent::Kind;

// An event as one line: K<vk>[+S][+C][+A]"text", D x,y / U x,y, W±n x,y, P"text".
std::string Describe(const InputEvent& e) {
    std::string s;
    switch (e.kind) {
    case Kind::Key:
        s = "K" + std::to_string(e.vk);
        if (e.shift) s += "+S";
        if (e.ctrl) s += "+C";
        if (e.alt) s += "+A";
        if (!e.text.empty()) s += "\"" + e.text + "\"";
        return s;
    case Kind::MouseDown: return "D" + std::to_string(e.pt.x) + "," + std::to_string(e.pt.y) + (e.shift ? "+S" : "");
    case Kind::MouseUp: return "U" + std::to_string(e.pt.x) + "," + std::to_string(e.pt.y);
    case Kind::Wheel: return "W" + std::to_string(e.wheel) + " " + std::to_string(e.pt.x) + "," + std::to_string(e.pt.y);
    case Kind::Paste: return "P\"" + e.text + "\"";
    default: return "?";
    }
}

std::string Drain(KeyDecoder& d) {
    std::string out;
    for (InputEvent e; d.Take(e);) out += (out.empty() ? "" : " ") + Describe(e);
    return out;
}

// All at once, then the input stops.
std::string Decode(std::string_view bytes, bool utf8 = true) {
    KeyDecoder d(utf8);
    d.Feed(bytes);
    d.InputStopped();
    EXPECT_FALSE(d.Waiting());
    return Drain(d);
}

std::string K(unsigned vk, const char* mods = "", const char* text = nullptr) {
    std::string s = "K" + std::to_string(vk) + mods;
    if (text != nullptr) s += std::string("\"") + text + "\"";
    return s;
}

TEST(KeyDecoder, DecodesKeysAndSequences) {
    const struct {
        const char* bytes;
        std::string events;
    } cases[] = {
        {"a", K('A', "", "a")},
        {"Z", K('Z', "+S", "Z")},
        {"7", K('7', "", "7")},
        {".", K(0, "", ".")},
        {" ", K(VK_SPACE, "", " ")},
        {"\r", K(VK_RETURN)},
        {"\n", K(VK_RETURN)},
        {"\t", K(VK_TAB)},
        {"\x7f", K(VK_BACK)},
        {"\x08", K(VK_BACK)},
        {"\x01", K('A', "+C")},
        {"\x1a", K('Z', "+C")},
        {"\x1c\x1d\x1e\x1f", ""},  // Ctrl with \ ] ^ _: no key
        {"\x1b", K(VK_ESCAPE)},
        {"\x1b\x1b", K(VK_ESCAPE) + " " + K(VK_ESCAPE)},
        {"\x1bx", K('X', "+A", "x")},
        {"\x1bX", K('X', "+S+A", "x")},   // a mnemonic is matched in lower case
        {"\x1b\r", K(VK_RETURN, "+A")},
        {"\x1b[A", K(VK_UP)},
        {"\x1b[B", K(VK_DOWN)},
        {"\x1b[C", K(VK_RIGHT)},
        {"\x1b[D", K(VK_LEFT)},
        {"\x1bOA", K(VK_UP)},
        {"\x1b[H", K(VK_HOME)},
        {"\x1b[F", K(VK_END)},
        {"\x1bOH", K(VK_HOME)},
        {"\x1b[1~", K(VK_HOME)},
        {"\x1b[4~", K(VK_END)},
        {"\x1b[2~", K(VK_INSERT)},
        {"\x1b[3~", K(VK_DELETE)},
        {"\x1b[5~", K(VK_PRIOR)},
        {"\x1b[6~", K(VK_NEXT)},
        {"\x1b[Z", K(VK_TAB, "+S")},
        {"\x1b[1;2D", K(VK_LEFT, "+S")},
        {"\x1b[1;5C", K(VK_RIGHT, "+C")},
        {"\x1b[1;3A", K(VK_UP, "+A")},
        {"\x1b[3;2~", K(VK_DELETE, "+S")},
        {"\x1b\x1b[A", K(VK_UP, "+A")},  // Alt+Up as some terminals send it
        {"\x1bOP", K(VK_F1)},
        {"\x1bOS", K(VK_F1 + 3)},
        {"\x1b[15~", K(VK_F1 + 4)},
        {"\x1b[24~", K(VK_F1 + 11)},
        {"\x1b[1;2P", K(VK_F1, "+S")},
        {"\x1b[15;5~", K(VK_F1 + 4, "+C")},
        {"\x1b[[A", K(VK_F1)},           // the Linux console's F1
        {"\x1bOM", K(VK_RETURN)},
        {"\x1b[I\x1b[O\x1b[?1;2c", ""},  // focus reports and a terminal's reply
        {"\x1b[99~", ""},
        {"\xc3\xa9", K(0, "", "\xc3\xa9")},
        {"\xe4\xb8\xad", K(0, "", "\xe4\xb8\xad")},
        {"\xff" "a", K('A', "", "a")},   // a byte that starts no character
        {"\xc3" "a", K('A', "", "a")},   // a cut character
        {"\x1b\xc3\xa9", K(0, "+A", "\xc3\xa9")},
        // Mouse reports: the X10 form and the extended one.
        {"\x1b[M !!", "D0,0"},
        {"\x1b[M#*(", "U9,7"},
        {"\x1b[M$!!", "D0,0+S"},
        {"\x1b[M@!!", ""},               // motion
        {"\x1b[M`%&", "W1 4,5"},
        {"\x1b[Ma%&", "W-1 4,5"},
        {"\x1b[<0;10;5M\x1b[<0;10;5m", "D9,4 U9,4"},
        {"\x1b[<2;3;3M\x1b[<2;3;3m", ""},  // the right button
        {"\x1b[<64;1;2M\x1b[<65;1;2M", "W1 0,1 W-1 0,1"},
        {"\x1b[<35;1;1M", ""},
        // Bracketed paste: everything up to the end marker is text.
        {"\x1b[200~hello\x1b[201~", "P\"hello\""},
        {"\x1b[200~ab\x1b[Mc\x1b[201~x", "P\"ab\x1b[Mc\" " + K('X', "", "x")},
        {"\x1b[200~a\x1b[20\x1b[201~", "P\"a\x1b[20\""},
        {"\x1b[200~\xc3\xa9\xff\x1b[201~", "P\"\xc3\xa9\""},
        {"\x1b[201~", ""},               // an end without a start
        // Cut sequences, once the input stops: their bytes are keys.
        {"\x1b[", K(0, "+A", "[")},
        {"\x1b[M", K(0, "+A", "[") + " " + K('M', "+S", "M")},
        {"\x1b[<0;5", K(0, "+A", "[") + " " + K(0, "", "<") + " " + K('0', "", "0") + " " + K(0, "", ";") + " " +
                          K('5', "", "5")},
        {"\x1bO", K('O', "+S+A", "o")},
        {"\x1b[1;5", K(0, "+A", "[") + " " + K('1', "", "1") + " " + K(0, "", ";") + " " + K('5', "", "5")},
        {"\x1b[M\x01", K(0, "+A", "[") + " " + K('M', "+S", "M") + " " + K('A', "+C")},
        {"\x1b[1\x1b[B", K(0, "+A", "[") + " " + K('1', "", "1") + " " + K(VK_DOWN)},
        {"\x1b[200~ab", "P\"ab\""},      // a paste whose end never comes
        {"\x1b[200~ab\x1b[20", "P\"ab\x1b[20\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), c.events) << ::testing::PrintToString(std::string(c.bytes));
}

// Every split of the input into two reads gives the same events as one
// read, as long as the second part comes within the escape delay.
TEST(KeyDecoder, AnyCutWithinTheDelayDecodesAlike) {
    const std::string inputs[] = {
        "ab\x1b[1;5C\x1b[<0;10;5M\x1b[<0;10;5m\xc3\xa9",
        "\x1b[200~ab\x1b[Mc\x1b[201~\x1bx",
        "\x1b[M !!\x1b[M#!!\x1b\x1b[A\x1b[15;2~",
    };
    for (const std::string& in : inputs) {
        const std::string whole = Decode(in);
        for (std::size_t cut = 1; cut < in.size(); ++cut) {
            KeyDecoder d(true);
            d.Feed(std::string_view(in).substr(0, cut));
            d.Feed(std::string_view(in).substr(cut));
            d.InputStopped();
            EXPECT_EQ(Drain(d), whole) << "cut at " << cut << " of " << ::testing::PrintToString(in);
        }
    }
}

// What cannot be finished yet waits; nothing waits for ever.
TEST(KeyDecoder, HoldsBackOnlyWhatCouldStillEnd) {
    const struct {
        const char* bytes;
        bool waiting;
        std::string before;  // decoded before the input stops
    } cases[] = {
        {"a", false, K('A', "", "a")},
        {"\x1b", true, ""},
        {"a\x1b[", true, K('A', "", "a")},
        {"\x1b[M ", true, ""},
        {"\x1b[<0;1", true, ""},
        {"\xe4\xb8", true, ""},
        {"\x1b[200~abc", true, ""},
        {"\x1b[A\x1b", true, K(VK_UP)},
        {"\x1b[1\x01", false, K(0, "+A", "[") + " " + K('1', "", "1") + " " + K('A', "+C")},
    };
    for (const auto& c : cases) {
        KeyDecoder d(true);
        d.Feed(c.bytes);
        EXPECT_EQ(d.Waiting(), c.waiting) << ::testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(Drain(d), c.before) << ::testing::PrintToString(std::string(c.bytes));
        d.InputStopped();
        EXPECT_FALSE(d.Waiting());
    }
}

// A sequence that never ends is no sequence: it is given up at the longest
// a terminal sends, without waiting for the delay.
TEST(KeyDecoder, GivesUpOverlongSequences) {
    KeyDecoder d(true);
    d.Feed("\x1b[" + std::string(KeyDecoder::kMaxSequence, '1'));
    EXPECT_FALSE(d.Waiting());
    const std::string events = Drain(d);
    EXPECT_EQ(events.substr(0, K(0, "+A", "[").size()), K(0, "+A", "["));
}

// The key strings of terminals that do not send xterm's forms, as their
// descriptions list them: urxvt's modified keys and the Linux console's
// Shift+Tab.
std::vector<ui::display::TerminalKey> ListedKeys() {
    auto key = [](const char* bytes, unsigned vk, bool shift, bool ctrl, bool alt = false) {
        ui::display::TerminalKey k;
        k.bytes = bytes;
        k.vk = vk;
        k.shift = shift, k.ctrl = ctrl, k.alt = alt;
        return k;
    };
    return {key("\x1b[7$", VK_HOME, true, false),   key("\x1b[8$", VK_END, true, false),
            key("\x1b[d", VK_LEFT, true, false),    key("\x1b[c", VK_RIGHT, true, false),
            key("\x1bOd", VK_LEFT, false, true),    key("\x1b[2^", VK_INSERT, false, true),
            key("\x1b[2$", VK_INSERT, true, false), key("\x1b[7@", VK_HOME, true, true),
            key("\x1b\t", VK_TAB, true, false),     key("\x1b[1;3A", VK_UP, false, false, true),
            // Kept out: no Esc first, too short, no key.
            key("q", 'Z', false, true),              key("\x1b", VK_HOME, false, false),
            key("\x1b[99~", 0, false, false)};
}

std::string DecodeListed(std::string_view bytes) {
    KeyDecoder d(true, ListedKeys());
    d.Feed(bytes);
    d.InputStopped();
    EXPECT_FALSE(d.Waiting());
    return Drain(d);
}

TEST(KeyDecoder, DecodesTheTerminalsOwnKeyStrings) {
    const struct {
        const char* bytes;
        std::string events;
    } cases[] = {
        {"\x1b[7$", K(VK_HOME, "+S")},
        {"\x1b[8$", K(VK_END, "+S")},
        {"\x1b[d\x1b[c", K(VK_LEFT, "+S") + " " + K(VK_RIGHT, "+S")},
        {"\x1bOd", K(VK_LEFT, "+C")},
        {"\x1b[2^", K(VK_INSERT, "+C")},
        {"\x1b[2$", K(VK_INSERT, "+S")},
        {"\x1b[7@", K(VK_HOME, "+S+C")},
        {"\x1b\t", K(VK_TAB, "+S")},
        {"\x1b[1;3A", K(VK_UP, "+A")},
        {"\x1b\x1b[7$", K(VK_HOME, "+S+A")},     // Esc first: Alt with the key
        {"\x1b[7~\x1b[A\x1bOA", K(VK_HOME) + " " + K(VK_UP) + " " + K(VK_UP)},  // xterm's forms still
        {"\x1b[7", K(0, "+A", "[") + " " + K('7', "", "7")},  // cut, once the input stops
        {"q", K('Q', "", "q")},
        {"\x1b[99~", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeListed(c.bytes), c.events) << ::testing::PrintToString(std::string(c.bytes));
}

// A listed string's start waits for the rest, cut anywhere.
TEST(KeyDecoder, ListedKeysCutAnywhereDecodeAlike) {
    const std::string in = "a\x1b[7$\x1bOd\x1b\x1b[2^\x1b[d\x1b\tb";
    const std::string whole = DecodeListed(in);
    EXPECT_EQ(whole, K('A', "", "a") + " " + K(VK_HOME, "+S") + " " + K(VK_LEFT, "+C") + " " + K(VK_INSERT, "+C+A") +
                         " " + K(VK_LEFT, "+S") + " " + K(VK_TAB, "+S") + " " + K('B', "", "b"));
    for (std::size_t cut = 1; cut < in.size(); ++cut) {
        KeyDecoder d(true, ListedKeys());
        d.Feed(std::string_view(in).substr(0, cut));
        d.Feed(std::string_view(in).substr(cut));
        d.InputStopped();
        EXPECT_EQ(Drain(d), whole) << "cut at " << cut;
    }
    KeyDecoder d(true, ListedKeys());
    d.Feed("\x1b[7");
    EXPECT_TRUE(d.Waiting());
    EXPECT_EQ(Drain(d), "");
}

// A paste longer than an edit holds is cut to it, between characters, as it
// arrives in the terminal's chunks: its end marker is still found, and the
// keys after it are keys.
TEST(KeyDecoder, CutsAPasteToWhatAnEditHolds) {
    const std::size_t limit = ui::display::kPasteLimit;
    for (const std::string& unit : {std::string("a"), std::string("\xc3\xa9"), std::string("\xe4\xb8\xad")}) {
        KeyDecoder d(true);
        std::string body;
        while (body.size() < 4 * limit) body += unit;
        const std::string bytes = "\x1b[200~" + body + "\x1b[201~x";
        for (std::size_t at = 0; at < bytes.size(); at += 4096) d.Feed(std::string_view(bytes).substr(at, 4096));
        InputEvent paste, key;
        ASSERT_TRUE(d.Take(paste));
        ASSERT_TRUE(d.Take(key));
        EXPECT_EQ(paste.kind, Kind::Paste);
        EXPECT_EQ(paste.text.size(), limit / unit.size() * unit.size()) << unit;
        EXPECT_EQ(paste.text, body.substr(0, paste.text.size()));
        EXPECT_EQ(Describe(key), K('X', "", "x"));
    }
}

// In another locale the keys are the same; text is converted from it (the
// tests run in the C locale, which holds ASCII only).
TEST(KeyDecoder, ConvertsEightBitLocaleText) {
    EXPECT_EQ(Decode("a\x7f", false), K('A', "", "a") + " " + K(VK_BACK));
    EXPECT_EQ(Decode("\x1b[A", false), K(VK_UP));
    EXPECT_EQ(Decode("\xe9x", false), K('X', "", "x"));
}

}  // namespace
