// The cell grid keeps wide characters whole whatever is written over them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/display/grid/cell_grid.h"

namespace {

using ui::display::Cell;
using ui::display::CellGrid;
using ui::display::CellRole;

// Every right half follows the left half of a wide character, and every
// left half has its right half.
void ExpectWhole(const CellGrid& g, const std::string& what) {
    for (int y = 0; y < g.Rows(); ++y)
        for (int x = 0; x < g.Cols(); ++x) {
            const Cell& c = g.At(x, y);
            if (c.IsRightHalf()) {
                EXPECT_TRUE(x > 0 && g.At(x - 1, y).width == 2) << what << ": orphan right half at " << x;
            }
            if (c.width == 2) {
                EXPECT_TRUE(x + 1 < g.Cols() && g.At(x + 1, y).IsRightHalf()) << what << ": orphan left half at " << x;
            }
        }
}

constexpr const char* kWideA = "\xe4\xb8\xad";  // two columns each
constexpr const char* kWideB = "\xe6\x96\x87";

TEST(CellGrid, WritesOverHalfAWideCharacterLeaveNoOrphan) {
    struct Put {
        int x;
        const char* ch;
    };
    const struct {
        const char* name;
        std::vector<Put> puts;
        std::string row;
    } cases[] = {
        {"wide over the left half of a wide one", {{2, kWideA}, {1, kWideB}, {4, "x"}},
         std::string(" ") + kWideB + " x"},
        {"wide over the right half of a wide one", {{1, kWideA}, {2, kWideB}, {0, "x"}},
         std::string("x ") + kWideB},
        {"narrow over the left half", {{1, kWideA}, {1, "y"}}, " y"},
        {"narrow over the right half", {{1, kWideA}, {2, "y"}}, "  y"},
        {"wide exactly over wide", {{1, kWideA}, {1, kWideB}}, std::string(" ") + kWideB},
        {"wide at the last column", {{5, kWideA}, {0, "z"}}, "z"},
    };
    for (const auto& c : cases) {
        CellGrid g(6, 1);
        for (const auto& p : c.puts) g.Put(p.x, 0, p.ch, 0, CellRole::Face);
        EXPECT_EQ(g.Text(), c.row + "\n") << c.name;
        ExpectWhole(g, c.name);
    }
}

TEST(CellGrid, PastingCellsKeepsWideCharactersWhole) {
    CellGrid src(4, 1);
    src.Put(1, 0, kWideA, 0, CellRole::Face);
    CellGrid dst(4, 1);
    dst.Put(0, 0, "q", 0, CellRole::Face);
    dst.Put(1, 0, kWideB, 0, CellRole::Face);
    // Only the right half of src's character lands, over dst's wide one.
    dst.Paste(1, 0, src, 2, 0, 1);
    EXPECT_EQ(dst.Text(), "q\n");
    ExpectWhole(dst, "right half alone");
    dst.Paste(1, 0, src, 1, 0, 1);
    EXPECT_EQ(dst.Text(), "q\n");
    ExpectWhole(dst, "left half alone");
    dst.Paste(1, 0, src, 1, 0, 2);
    EXPECT_EQ(dst.Text(), std::string("q") + kWideA + "\n");
    ExpectWhole(dst, "both halves");
    // A span that starts on the right half of what it covers, and ends on a
    // left half.
    CellGrid under(6, 1);
    under.Put(0, 0, kWideB, 0, CellRole::Face);
    under.Put(3, 0, kWideB, 0, CellRole::Face);
    CellGrid over(3, 1);
    over.PutText(0, 0, "abc", 0, CellRole::Frame, 3);
    under.Paste(1, 0, over, 0, 0, 3);
    EXPECT_EQ(under.Text(), " abc\n");
    ExpectWhole(under, "span over halves");
}

// A fill is the same as putting its character in each cell of the span in
// turn: wide characters cut by either end of it lose their other half, those
// within go whole, and the clip bounds it.
TEST(CellGrid, FillingIsPuttingEachCellInTurn) {
    const struct {
        const char* name;
        int left, right;
        int clipLeft, clipRight;
    } cases[] = {
        {"both ends cut a wide character", 1, 7, 0, 10},
        {"the ends meet wide characters whole", 0, 8, 0, 10},
        {"one cell, the left half", 2, 3, 0, 10},
        {"one cell, the right half", 3, 4, 0, 10},
        {"to the grid's right edge", 5, 10, 0, 10},
        {"the clip cuts the span", 0, 10, 3, 6},
        {"an empty span", 4, 4, 0, 10},
    };
    for (const auto& c : cases) {
        CellGrid filled(10, 2), put(10, 2);
        for (CellGrid* g : {&filled, &put}) {
            // Wide characters at 0-1, 2-3, 6-7 and 8-9 on both rows; "x" between.
            for (int y = 0; y < 2; ++y) {
                for (int x : {0, 2, 6, 8}) g->Put(x, y, kWideA, 0, CellRole::Face);
                for (int x : {4, 5}) g->Put(x, y, "x", 0, CellRole::Face);
            }
            g->SetClip(c.clipLeft, 0, c.clipRight, 2);
        }
        filled.Fill(c.left, 0, c.right, 2, "-", ui::display::kBold, CellRole::Frame);
        for (int y = 0; y < 2; ++y)
            for (int x = c.left; x < c.right; ++x) put.Put(x, y, "-", ui::display::kBold, CellRole::Frame);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 10; ++x) EXPECT_TRUE(filled.At(x, y) == put.At(x, y)) << c.name << " at " << x << "," << y;
        ExpectWhole(filled, c.name);
    }
}

// Printable text is the same as putting its characters in turn, a column
// each, up to the limit: over wide characters, cut by the clip, from outside
// the grid, on a row the clip leaves out; it returns the column after it.
TEST(CellGrid, PuttingPlainTextIsPuttingEachCharacterInTurn) {
    const struct {
        const char* name;
        int x, y, limitX;
        int clipLeft, clipTop, clipRight, clipBottom;
        const char* text;
    } cases[] = {
        {"over wide characters", 1, 0, 10, 0, 0, 10, 2, "abcdefg"},
        {"the limit cuts it", 1, 0, 4, 0, 0, 10, 2, "abcdefg"},
        {"the limit is before it", 5, 0, 3, 0, 0, 10, 2, "abc"},
        {"the clip cuts both ends", 0, 0, 10, 3, 0, 6, 2, "abcdefghij"},
        {"from left of the grid", -2, 0, 10, 0, 0, 10, 2, "abcd"},
        {"past the grid's right edge", 7, 0, 20, 0, 0, 10, 2, "abcdef"},
        {"on a row above the clip", 1, 0, 10, 0, 1, 10, 2, "abc"},
        {"on a row below the clip", 1, 1, 10, 0, 0, 10, 1, "abc"},
        {"empty", 4, 0, 10, 0, 0, 10, 2, ""},
    };
    for (const auto& c : cases) {
        CellGrid text(10, 2), put(10, 2);
        for (CellGrid* g : {&text, &put}) {
            for (int y = 0; y < 2; ++y) {
                for (int x : {0, 2, 6, 8}) g->Put(x, y, kWideA, 0, CellRole::Face);
                for (int x : {4, 5}) g->Put(x, y, "x", 0, CellRole::Face);
            }
            g->SetClip(c.clipLeft, c.clipTop, c.clipRight, c.clipBottom);
        }
        const int after = text.PutText(c.x, c.y, c.text, ui::display::kBold, CellRole::Field, c.limitX);
        int x = c.x;
        for (const char* p = c.text; *p != '\0' && x < c.limitX; ++p, ++x)
            put.Put(x, c.y, std::string(1, *p), ui::display::kBold, CellRole::Field);
        EXPECT_EQ(after, x) << c.name;
        for (int y = 0; y < 2; ++y)
            for (int at = 0; at < 10; ++at)
                EXPECT_TRUE(text.At(at, y) == put.At(at, y)) << c.name << " at " << at << "," << y;
        ExpectWhole(text, c.name);
    }
}

// Putting characters one after another gives each its own cell, whatever
// was put before: the same character in other attributes, a wide one after
// a narrow one, and a character with more marks than any cell keeps.
TEST(CellGrid, EachPutMakesItsOwnCell) {
    const std::string manyMarks = std::string("e") + "\xcc\x81\xcc\x82\xcc\x83\xcc\x84\xcc\x85\xcc\x86\xcc\x87\xcc\x88";
    const struct {
        std::string ch;
        std::uint8_t attr;
        CellRole role;
    } puts[] = {
        {"\xe2\x94\x82", 0, CellRole::Face},  // a frame's line
        {"\xe2\x94\x82", ui::display::kBold, CellRole::Frame},
        {"\xe2\x94\x80", 0, CellRole::Face},
        {kWideA, ui::display::kReverse, CellRole::Field},
        {"\xe2\x94\x82", 0, CellRole::Face},
        {manyMarks, 0, CellRole::Field},
        {std::string("e") + "\xcc\x81", 0, CellRole::Field},
        {manyMarks, ui::display::kUnderline, CellRole::Selection},
        {kWideA, 0, CellRole::Face},
    };
    CellGrid grid(40, 1);
    int x = 0;
    for (const auto& p : puts) {
        const Cell expected = Cell::Of(p.ch, ui::text::CellWidth(p.ch), p.attr, p.role);
        grid.Put(x, 0, p.ch, p.attr, p.role);
        EXPECT_TRUE(grid.At(x, 0) == expected) << "put " << (&p - puts) << " at " << x;
        x += expected.width;
    }
}

TEST(CellGrid, CellKeepsCombiningMarksWithTheirBase) {
    // e with a combining acute, then one with more marks than fit.
    const std::string accented = "e\xcc\x81";
    const Cell c = Cell::Of(accented, 1, 0, CellRole::Face);
    EXPECT_EQ(c.Text(), accented);
    std::string many = "a";
    for (int i = 0; i < 10; ++i) many += "\xcc\x81";
    const Cell d = Cell::Of(many, 1, 0, CellRole::Face);
    EXPECT_LE(d.Text().size(), Cell::kCapacity);
    EXPECT_EQ(d.Text().substr(0, 1), "a");
    EXPECT_EQ((d.Text().size() - 1) % 2, 0u) << "a mark was cut in the middle";
}

}  // namespace
