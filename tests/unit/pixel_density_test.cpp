// What the pixel look becomes at a density: the font's pixels and the whole
// multiple that edges and icons are drawn at.
#include <gtest/gtest.h>

#include "app/ui/display/pixel/density.h"

namespace ui::display {
namespace {

struct DensityCase {
    int dpi;
    int fontPixels;
    int scale;
};

TEST(PixelDensity, FontAndLookFollowTheDpi) {
    const DensityCase cases[] = {
        {96, 13, 1},  {72, 10, 1},  {100, 14, 1}, {120, 16, 1},  {143, 19, 1},
        {144, 20, 2}, {192, 26, 2}, {240, 33, 3}, {288, 39, 3}, {24, 3, 1},
    };
    for (const DensityCase& c : cases) {
        EXPECT_EQ(FontPixels(c.dpi), c.fontPixels) << c.dpi << " dpi";
        EXPECT_EQ(LookScale(c.dpi), c.scale) << c.dpi << " dpi";
    }
}

}  // namespace
}  // namespace ui::display
