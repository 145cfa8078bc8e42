// What the user layer asks a look instead of working it out: each answer
// agrees with the geometry the same look draws, for the grid look and the
// pixel look at two scales.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/ui/display/grid/grid_look.h"
#include "app/ui/display/pixel/pixel_look.h"
#include "tests/support/fixed_measure.h"

namespace ui::display {
namespace {

using test::FixedMeasure;

// The pixel look where someone else draws the frames.
class FramelessPixelLook final : public PixelLook {
public:
    using PixelLook::PixelLook;
    FramePart FramePartAt(Rect, Rect, bool, Point) const override { return FramePart::Client; }
    Rect IconicExtent(Rect icon, std::string_view) const override { return icon; }
};

struct Looks {
    FixedMeasure measure;
    GridLook grid;
    FramelessPixelLook pixel1{measure, 1, [] { return FrameMetrics{4, 20, 4, 4}; }};
    FramelessPixelLook pixel2{measure, 2, [] { return FrameMetrics{8, 40, 8, 8}; }};
    std::vector<const Look*> All() const { return {&grid, &pixel1, &pixel2}; }
};

TEST(LookQuestions, ListChromeIsWhatTheListLeavesAroundItsRows) {
    Looks looks;
    const Size sizes[] = {{200, 300}, {90, 64}, {500, 1500}};
    for (const Look* look : looks.All())
        for (const Size s : sizes)
            for (const bool scrolls : {false, true}) {
                const Rect rows = look->ListBox({10, 20, 10 + s.cx, 20 + s.cy}, scrolls).rows;
                const Size chrome = look->ListChrome(scrolls);
                EXPECT_EQ(rows.Width(), s.cx - chrome.cx) << s.cx << "x" << s.cy << " scrolls " << scrolls;
                EXPECT_EQ(rows.Height(), s.cy - chrome.cy) << s.cx << "x" << s.cy << " scrolls " << scrolls;
            }
}

TEST(LookQuestions, CaretWidthFollowsTheScale) {
    Looks looks;
    EXPECT_EQ(looks.grid.CaretWidth(), 1);
    EXPECT_EQ(looks.pixel1.CaretWidth(), 1);
    EXPECT_EQ(looks.pixel2.CaretWidth(), 2);
    for (const PixelLook* look : {&looks.pixel1, &looks.pixel2})
        EXPECT_EQ(look->CaretRect({5, 6}).Width(), look->CaretWidth());
}

TEST(LookQuestions, IconsOfMinimisedWindowsLineUpInsideTheWorkArea) {
    Looks looks;
    const Rect work{0, 0, 800, 600};
    for (const Look* look : looks.All()) {
        const Rect first = look->IconicPlace(work, 0), second = look->IconicPlace(work, 1);
        EXPECT_EQ(first.Width(), look->IconSize().cx);
        EXPECT_EQ(first.Height(), look->IconSize().cy);
        EXPECT_GE(first.left, work.left);
        EXPECT_LE(first.bottom, work.bottom);
        EXPECT_EQ(second.top, first.top);
        EXPECT_GT(second.left, first.right);  // apart, not overlapping
    }
}

TEST(LookQuestions, SystemMenuOpensAtTheWindowsCorner) {
    Looks looks;
    const Rect window{100, 50, 400, 300};
    EXPECT_EQ(looks.grid.SystemMenuAt(window).x, GridLook::SystemMenuBox(window).left);
    EXPECT_EQ(looks.grid.SystemMenuAt(window).y, GridLook::SystemMenuBox(window).bottom);
    for (const Look* look : looks.All()) EXPECT_TRUE(window.Contains(look->SystemMenuAt(window)));
}

struct BoxWidthCase {
    int work, mark;
    int grid, pixel;  // the widest line, in columns and in pixels of 7-pixel letters
};

TEST(LookQuestions, MessageBoxTextFromTenToSixtyLetters) {
    Looks looks;
    const BoxWidthCase cases[] = {
        {80, 3, 60, 70},      // a terminal's 80 columns; a narrow screen of pixels keeps 10 letters
        {40, 3, 25, 70},      // beside the frame and mark
        {10, 0, 10, 70},      // never below 10
        {1024, 32, 60, 420},  // never above 60
        {300, 32, 60, 184},   // 300 - 12 letters - the mark
    };
    for (const BoxWidthCase& c : cases) {
        EXPECT_EQ(looks.grid.MessageBoxTextWidth(c.work, c.mark), c.grid) << c.work;
        EXPECT_EQ(looks.pixel1.MessageBoxTextWidth(c.work, c.mark), c.pixel) << c.work;
    }
    EXPECT_EQ(looks.pixel1.MessageBox().captionRoom, 12 * 7);
    EXPECT_EQ(looks.pixel1.MessageBox().textSlack, 7);
    EXPECT_EQ(looks.grid.MessageBox().captionRoom, 12);
}

}  // namespace
}  // namespace ui::display
