// Widths and the escaped form over every code point, against the C library's
// wcwidth and Python's Unicode database (the same Unicode version).
#include <gtest/gtest.h>

#include <locale.h>
#include <wchar.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/ui/text/text.h"
#include "app/ui/text/width/code_point_width.h"

namespace {

using ui::text::CodePointWidth;

constexpr char32_t kEnd = 0x110000;

bool Surrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// wcwidth under C.UTF-8 for this thread only, whatever the test's locale.
class Utf8Locale {
public:
    Utf8Locale() : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {
        if (m_locale != static_cast<locale_t>(nullptr)) m_old = uselocale(m_locale);
    }
    ~Utf8Locale() {
        if (m_locale == static_cast<locale_t>(nullptr)) return;
        uselocale(m_old);
        freelocale(m_locale);
    }
    bool Ok() const { return m_locale != static_cast<locale_t>(nullptr); }

private:
    locale_t m_locale;
    locale_t m_old = LC_GLOBAL_LOCALE;
};

// General category by code point, from Python: 'c' for Cc, 'f' Cf, 'n' Cn,
// 's' Cs, 0 for the rest. Python prints runs, which keeps this quick.
std::vector<char> InvisibleCategories() {
    std::vector<char> out(kEnd, 0);
    std::FILE* p = popen(
        "python3 -c \"import unicodedata as u, itertools as i\n"
        "for k, g in i.groupby(range(0x110000), lambda c: u.category(chr(c))):\n"
        "  g = list(g)\n"
        "  if k in ('Cc', 'Cf', 'Cn', 'Cs'): print(g[0], g[-1], k[1])\"",
        "r");
    if (p == nullptr) return {};
    unsigned first, last;
    char cat;
    while (std::fscanf(p, "%u %u %c", &first, &last, &cat) == 3 && last < kEnd)
        for (unsigned cp = first; cp <= last; ++cp) out[cp] = cat;
    pclose(p);
    return out;
}

TEST(CodePointWidth, AgreesWithWcwidthOnEveryCodePoint) {
    Utf8Locale utf8;
    ASSERT_TRUE(utf8.Ok()) << "the C.UTF-8 locale is missing";
    int differ = 0;
    for (char32_t cp = 0; cp < kEnd; ++cp) {
        const int expected = wcwidth(static_cast<wchar_t>(cp));
        if (CodePointWidth(cp) != expected && ++differ <= 10)
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(cp) << ": " << CodePointWidth(cp)
                          << ", wcwidth " << expected;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(CodePointWidth(kEnd), -1);
}

TEST(CodePointWidth, TheProcessLocaleDoesNotMatter) {
    const char* old = setlocale(LC_ALL, nullptr);
    const std::string saved = old != nullptr ? old : "C";
    setlocale(LC_ALL, "C");
    EXPECT_EQ(CodePointWidth(0x4E2D), 2);
    EXPECT_EQ(CodePointWidth(0x301), 0);
    EXPECT_EQ(CodePointWidth(0xE9), 1);
    EXPECT_EQ(ui::text::VisibleWidth("\xf0\x9f\x98\x80"), 2);  // U+1F600
    setlocale(LC_ALL, saved.c_str());
}

// Every code point after an 'a': escaped exactly when it is a control, a
// format character, unassigned or unprintable; otherwise drawn, a mark
// joining the 'a'.
TEST(ShownText, EscapesEveryInvisibleCodePointAndNothingElse) {
    Utf8Locale utf8;
    ASSERT_TRUE(utf8.Ok());
    const auto categories = InvisibleCategories();
    ASSERT_EQ(categories.size(), kEnd);
    ASSERT_EQ(categories[0x378], 'n') << "python3 gave no categories";
    int wrong = 0;
    for (char32_t cp = 0; cp < kEnd; ++cp) {
        if (Surrogate(cp)) continue;
        const bool format = categories[cp] == 'f';
        const int w = wcwidth(static_cast<wchar_t>(cp));
        const bool escape = categories[cp] != 0 || w < 0;
        std::string text = "a";
        ui::text::AppendUtf8(text, cp);
        ui::text::ShownText shown(text);
        ui::text::ShownPiece first, second;
        ASSERT_TRUE(shown.Next(first));
        const bool hasSecond = shown.Next(second);
        bool ok = ui::text::IsFormatChar(cp) == format && !first.escaped;
        if (escape) ok = ok && hasSecond && second.escaped && second.text[0] == '\\';
        else if (w == 0) ok = ok && !hasSecond && first.text == text && first.width == 1;
        else ok = ok && hasSecond && !second.escaped && second.width == w;
        if (!ok && ++wrong <= 10) ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(cp);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ShownText, EscapeForms) {
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"files\xe2\x80\x8b.example", "files\\u200B.example"},  // zero width space
        {"a\xc2\xad" "b", "a\\u00ADb"},                         // soft hyphen
        {"\xd8\x9c", "\\u061C"},                                // Arabic letter mark
        {"\xe2\x81\xa0", "\\u2060"},                            // word joiner
        {"\xcd\xb8", "\\u0378"},                                // unassigned
        {"\xf3\xa0\x80\x81", "\\U000E0001"},                    // language tag, beyond the BMP
        {"\xcc\x81" "e", "\\u0301e"},                           // a mark with nothing before it
        {"\x01\xcc\x81", "\\x01\\u0301"},                       // nor after an escape
        {"e\xcc\x81", "e\xcc\x81"},                             // a mark with its letter
        {"\xe2\x80\xa8", "\\u2028"},                            // line separator
    };
    for (const auto& c : cases) EXPECT_EQ(ui::text::VisibleText(c.raw), c.shown) << c.shown;
}

// A character set of Latin-1 only: what it lacks is escaped, the rest shown.
bool Latin1(char32_t cp) { return cp < 0x100; }

TEST(ShownText, WhatTheCharacterSetLacksIsEscaped) {
    const struct {
        const char* raw;
        const char* shown;
        int width;
    } cases[] = {
        {"caf\xc3\xa9", "caf\xc3\xa9", 4},
        {"\xe4\xb8\xad", "\\u4E2D", 6},
        {"e\xcc\x81", "e\\u0301", 7},  // the letter shown, its mark escaped
        {"\xe4\xb8\xad\xcc\x81", "\\u4E2D\\u0301", 12},
    };
    for (const auto& c : cases) {
        std::string shown;
        ui::text::ShownText pieces(c.raw, Latin1);
        for (ui::text::ShownPiece p; pieces.Next(p);) shown += p.text;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ui::text::VisibleWidth(c.raw, Latin1), c.width) << c.shown;
    }
}

}  // namespace

// The pieces terminals may draw at another width than wcwidth's, after which
// the terminal driver places the cursor itself; plain text, marks and wide
// ideographs are drawn alike everywhere.
TEST(WidthMayDiffer, EmojiPresentationSkinTonesFlagsAndKeycaps) {
    const struct {
        const char* piece;
        bool mayDiffer;
    } cases[] = {
        {"a", false},
        {"\xc3\xa9", false},                  // é
        {"e\xcc\x81", false},                 // e with a combining acute
        {"\xe4\xb8\xad", false},              // 中
        {"\xe2\x94\x82", false},              // │, the frames' line
        {"\xe2\x9d\xa4", true},               // ❤, text by default
        {"\xe2\x9d\xa4\xef\xb8\x8f", true},   // ❤ with the emoji presentation selector
        {"\xe2\x98\x94", true},               // ☔, wide since Unicode 9
        {"\xf0\x9f\x91\x8d", true},           // 👍
        {"\xf0\x9f\x8f\xbb", true},           // a skin tone on its own
        {"\xf0\x9f\x87\xa6", true},           // a flag letter
        {"1\xe2\x83\xa3", true},              // 1 with the keycap mark
        {"\xe2\xad\x90", true},               // ⭐
        {"\\u200D", false},                   // an escape as shown
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::text::WidthMayDiffer(c.piece), c.mayDiffer) << ::testing::PrintToString(std::string(c.piece));
}

TEST(WrapText, BreaksAtBlanksAndLineFeedsAndCutsWhatHasNoBlank) {
    struct Case {
        const char* text;
        int width;  // in bytes here
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 8, {"one two", "three"}},
        {"fits exactly", 12, {"fits exactly"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a\n\nb", 5, {"a", "", "b"}},
        {"", 5, {""}},
        {"e\xCC\x81" "e\xCC\x81", 2, {"e\xCC\x81", "e\xCC\x81"}},  // a mark stays with its letter
        {"ab   cd", 3, {"ab", "cd"}},
    };
    const auto bytes = [](std::string_view t) { return static_cast<int>(t.size()); };
    for (const auto& c : cases) EXPECT_EQ(ui::text::WrapText(c.text, c.width, bytes), c.lines) << c.text;
}

TEST(WrapText, MeasuresTheLineBeingFilledNotTheRestOfTheParagraph) {
    // A help topic of one long paragraph: what is measured grows with its
    // length times a line's, not with the square of its length.
    std::string text;
    for (int i = 0; i < 12000; ++i) text += "word ";
    std::size_t measured = 0;
    const auto lines = ui::text::WrapText(text, 70, [&measured](std::string_view t) {
        measured += t.size();
        return static_cast<int>(t.size());
    });
    EXPECT_EQ(lines.size(), text.size() / 70 + 1);
    EXPECT_LE(measured, 80 * text.size());
}
