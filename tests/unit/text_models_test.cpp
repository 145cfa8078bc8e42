// The edit's text model, the list box's item model and the visible form of text.
#include <gtest/gtest.h>

#include "app/ui/text/text.h"
#include "app/ui/user/controls/edit_text.h"
#include "app/ui/user/controls/list_items.h"

namespace {

using ui::controls::EditText;
using ui::controls::ListItems;

TEST(VisibleText, EscapesControlsAndInvalidBytes) {
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"plain.host", "plain.host"},
        {"b\xc3\xbc" "cher", "b\xc3\xbc" "cher"},         // valid UTF-8 stays
        {"\x1b[2J", "\\x1B[2J"},                           // escape sequence
        {"a\tb\r\n", "a\\x09b\\x0D\\x0A"},
        {"\x7f", "\\x7F"},
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},                // C1 control (CSI)
        {"\xff\xfe", "\\xFF\\xFE"},                        // invalid bytes
        {"\xc3", "\\xC3"},                                 // cut sequence
        {"\xe0\x80\x80", "\\xE0\\x80\\x80"},               // overlong
        {"\xe2\x80\xae" "evil", "\\u202Eevil"},            // bidirectional override
    };
    for (const auto& c : cases) EXPECT_EQ(ui::text::VisibleText(c.raw), c.shown) << c.shown;
    EXPECT_EQ(ui::text::VisibleWidth("\x1b"), 4);
    EXPECT_EQ(ui::text::VisibleWidth("\xe4\xb8\xad"), 2);  // a wide character
}

TEST(VisibleText, CutsOnlyAtCharacterBoundaries) {
    const std::string s = "a\xc3\xa9\xe4\xb8\xad";  // 1 + 2 + 3 bytes
    EXPECT_EQ(ui::text::CutAtClusterBoundary(s, 0), 0u);
    EXPECT_EQ(ui::text::CutAtClusterBoundary(s, 2), 1u);
    EXPECT_EQ(ui::text::CutAtClusterBoundary(s, 3), 3u);
    EXPECT_EQ(ui::text::CutAtClusterBoundary(s, 5), 3u);
    EXPECT_EQ(ui::text::CutAtClusterBoundary(s, 99), 6u);
    EXPECT_EQ(ui::text::CutAtClusterBoundary("\xff\xff\xff", 2), 2u);  // invalid bytes are one each
}

// "e" with three combining accents, then "x": clusters of 7 and 1 bytes.
const std::string kAccented = "e\xcc\x81\xcc\x82\xcc\x83x";

TEST(Clusters, MarksStayWithTheirCharacter) {
    using ui::text::ClusterLength;
    using ui::text::CutAtClusterBoundary;
    using ui::text::PrevClusterStart;
    const struct {
        std::string text;
        std::size_t pos, length, prevStart;  // cluster at pos; start of the one ending at pos
    } cases[] = {
        {kAccented, 0, 7, 0},
        {kAccented, 7, 1, 0},
        {kAccented, 8, 0, 7},
        {"\xcc\x81\xcc\x82", 2, 2, 0},           // marks with no character: one each
        {"\xcc\x81\xcc\x82", 4, 0, 2},
        {"\x01\xcc\x81\xcc\x82", 5, 0, 3},       // nor after a control
        {"\xe2\x80\x8b\xcc\x81", 5, 0, 3},       // nor after a format character
        {"\xe4\xb8\xad\xcc\x81" "a", 5, 1, 0},   // a wide character keeps its mark
        {"\xff\xcc\x81", 3, 0, 1},               // an invalid byte takes none
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClusterLength(c.text, c.pos), c.length) << ui::text::VisibleText(c.text) << " at " << c.pos;
        EXPECT_EQ(PrevClusterStart(c.text, c.pos), c.prevStart) << ui::text::VisibleText(c.text) << " at " << c.pos;
    }
    EXPECT_EQ(CutAtClusterBoundary(kAccented, 6), 0u);
    EXPECT_EQ(CutAtClusterBoundary(kAccented, 7), 7u);
    EXPECT_EQ(ui::text::VisibleWidth(kAccented), 2);
}

TEST(EditTextModel, CaretNeverStopsBetweenMarks) {
    EditText e;
    e.SetText(kAccented);
    e.Right(false);
    EXPECT_EQ(e.Caret(), 7u);
    e.Left(false);
    EXPECT_EQ(e.Caret(), 0u);
    e.MoveCaretTo(3, false);  // a click inside the cluster
    EXPECT_EQ(e.Caret(), 0u);
    e.End(false);
    EXPECT_TRUE(e.Backspace());
    EXPECT_TRUE(e.Backspace());  // the letter goes with all three marks
    EXPECT_EQ(e.Text(), "");
    e.SetText(kAccented);
    EXPECT_TRUE(e.Delete());
    EXPECT_EQ(e.Text(), "x");
    // A mark typed after its letter joins it; the caret stays after both.
    e.SetText("ab");
    e.Right(false);
    EXPECT_TRUE(e.Replace("\xcc\x81"));
    EXPECT_EQ(e.Caret(), 3u);
    e.Left(false);
    EXPECT_EQ(e.Caret(), 0u);
    // A letter typed before a lone mark takes it; typing goes on after both.
    e.SetText("\xcc\x81z");
    EXPECT_TRUE(e.Replace("e"));
    EXPECT_EQ(e.Caret(), 3u);
    EXPECT_TRUE(e.Replace("x"));
    EXPECT_EQ(e.Text(), "e\xcc\x81xz");
    // A limit never keeps a letter without its marks.
    EditText limited;
    limited.SetLimit(5);
    EXPECT_TRUE(limited.Replace("ab" + kAccented));
    EXPECT_EQ(limited.Text(), "ab");
}

TEST(EditTextModel, MovesAndDeletesWholeCharacters) {
    EditText e;
    e.SetText("x\xc3\xa9y");
    e.End(false);
    e.Left(false);
    EXPECT_EQ(e.Caret(), 3u);
    EXPECT_TRUE(e.Backspace());
    EXPECT_EQ(e.Text(), "xy");
    e.Home(false);
    e.Right(true);
    EXPECT_EQ(e.Selected(), "x");
    EXPECT_TRUE(e.Replace("\xe4\xb8\xad"));
    EXPECT_EQ(e.Text(), "\xe4\xb8\xady");
    e.Select(1, 2);  // inside a character: snapped to its start
    EXPECT_FALSE(e.HasSelection());
    e.Select(0, -1);
    EXPECT_EQ(e.Selected(), e.Text());
    EXPECT_TRUE(e.Delete());
    EXPECT_EQ(e.Text(), "");
    EXPECT_FALSE(e.Backspace());
}

// Removing a stray byte can join the bytes around it into one character;
// the caret must not stay inside that character.
TEST(EditTextModel, CaretLeavesACharacterThatAnEditJoins) {
    EditText e;
    e.SetText("\xe4\xb8\xff\xad");
    e.MoveCaretTo(3, false);
    EXPECT_TRUE(e.Backspace());
    EXPECT_EQ(e.Text(), "\xe4\xb8\xad");
    EXPECT_EQ(e.Caret(), 3u);
    e.SetText("\xe4\xb8\xff\xad");
    e.Select(2, 3);
    EXPECT_TRUE(e.Delete());
    EXPECT_EQ(e.Caret(), 3u);
}

TEST(EditTextModel, LimitAndLineBreaks) {
    EditText e;
    e.SetLimit(5);
    EXPECT_TRUE(e.Replace("abcd\xc3\xa9"));  // the second byte of é would pass the limit
    EXPECT_EQ(e.Text(), "abcd");
    EXPECT_TRUE(e.Replace("zz"));  // one byte still fits
    EXPECT_EQ(e.Text(), "abcdz");
    EXPECT_FALSE(e.Replace("q"));  // full
    EditText f;
    EXPECT_TRUE(f.Replace("first\nsecond"));
    EXPECT_EQ(f.Text(), "first");
}

TEST(ListItemsModel, SortedOrderCaseInsensitiveThenBytes) {
    ListItems items(true);
    for (const char* s : {"9.9.9.9", "10.0.0.1", "b", "B", "a", "A", "10.0.0.1"}) items.Add(s);
    std::vector<std::string> order;
    for (int i = 0; i < items.Count(); ++i) order.push_back(items.At(i));
    EXPECT_EQ(order, (std::vector<std::string>{"10.0.0.1", "10.0.0.1", "9.9.9.9", "A", "a", "B", "b"}));

    ListItems unsorted;
    unsorted.Add("z");
    unsorted.Add("a");
    EXPECT_EQ(unsorted.At(0), "z");
}

TEST(ListItemsModel, TypeAheadFindsTheNextItemStartingWithACharacter) {
    ListItems items(true);
    for (const char* s : {"files", "Filehost", "alpha", "fish", "10.0.0.1", "\xc3\xa9t\xc3\xa9", ""}) items.Add(s);
    // Sorted: "", 10.0.0.1, alpha, Filehost, files, fish, \xc3\xa9t\xc3\xa9
    const struct {
        char c;
        int after;
        int found;
    } cases[] = {
        {'f', -1, 3},   // nothing selected: from the top
        {'f', 3, 4},    // the next one
        {'F', 4, 5},    // either case
        {'f', 5, 3},    // round to the first again
        {'a', 5, 2},    // another letter
        {'a', 2, 2},    // the only one stays
        {'1', 6, 1},
        {'z', 3, -1},   // none: no answer
        {'\xc3', 0, 6},  // the first byte of a UTF-8 character
        {'f', 99, 3},   // an index out of range counts as none
    };
    for (const auto& c : cases)
        EXPECT_EQ(items.NextStartingWith(c.c, c.after), c.found) << "'" << c.c << "' after " << c.after;
    EXPECT_EQ(ListItems().NextStartingWith('a', -1), -1) << "an empty list";
}

TEST(ListItemsModel, SelectionAndScrolling) {
    ListItems items;
    for (int i = 0; i < 10; ++i) items.Add(std::to_string(i));
    EXPECT_TRUE(items.Select(7));
    items.ShowSelected(3);
    EXPECT_EQ(items.Top(), 5);
    items.SetTop(99, 3);
    EXPECT_EQ(items.Top(), 7);
    EXPECT_TRUE(items.Remove(7));
    EXPECT_EQ(items.Selected(), -1);
    EXPECT_FALSE(items.Select(10));
    items.Reset();
    EXPECT_EQ(items.Count(), 0);
}

}  // namespace
