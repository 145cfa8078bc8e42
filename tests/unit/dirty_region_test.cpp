// A window's dirty region keeps apart what lies apart and merges what
// overlaps, so a paint covers each change once and nothing between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ui/user/dirty_region.h"

namespace {

using ui::RECT;
using ui::detail::DirtyRegion;

std::vector<RECT> Rects(const DirtyRegion& d) {
    std::vector<RECT> out;
    for (std::size_t i = 0; i < d.Count(); ++i) out.push_back(d[i]);
    std::sort(out.begin(), out.end(), [](const RECT& a, const RECT& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return out;
}

// Whether every cell of the areas added is covered, and no cell twice.
bool CoversOnce(const DirtyRegion& d, const std::vector<RECT>& added) {
    for (const RECT& a : added)
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x) {
                int hits = 0;
                for (std::size_t i = 0; i < d.Count(); ++i) hits += d[i].Contains({x, y}) ? 1 : 0;
                if (hits != 1) return false;
            }
    return true;
}

struct Case {
    const char* name;
    std::vector<RECT> added;
    std::vector<RECT> expected;  // sorted by top, then left
};

class DirtyRegionCases : public testing::TestWithParam<Case> {};

TEST_P(DirtyRegionCases, KeepsApartWhatLiesApart) {
    DirtyRegion d;
    for (const RECT& r : GetParam().added) d.Add(r);
    EXPECT_EQ(Rects(d), GetParam().expected);
    EXPECT_TRUE(CoversOnce(d, GetParam().added));
}

INSTANTIATE_TEST_SUITE_P(
    Areas, DirtyRegionCases,
    testing::Values(
        Case{"empty_adds_nothing", {{3, 3, 3, 9}, {0, 0, 0, 0}}, {}},
        Case{"apart_stay_apart", {{0, 0, 10, 1}, {0, 20, 10, 22}}, {{0, 0, 10, 1}, {0, 20, 10, 22}}},
        Case{"same_twice_is_once", {{2, 3, 8, 4}, {2, 3, 8, 4}}, {{2, 3, 8, 4}}},
        Case{"inside_is_absorbed", {{0, 0, 10, 10}, {2, 2, 4, 4}}, {{0, 0, 10, 10}}},
        Case{"overlap_merges", {{0, 0, 5, 5}, {3, 3, 8, 8}}, {{0, 0, 8, 8}}},
        Case{"whole_edge_neighbours_merge", {{0, 0, 5, 2}, {5, 0, 9, 2}}, {{0, 0, 9, 2}}},
        Case{"corner_neighbours_stay_apart", {{0, 0, 5, 2}, {5, 2, 9, 4}}, {{0, 0, 5, 2}, {5, 2, 9, 4}}},
        // The four sides of a frame, as a window's activation marks them.
        Case{"frame_sides_stay_apart",
             {{-1, -1, 70, 0}, {-1, 22, 70, 23}, {-1, 0, 0, 22}, {69, 0, 70, 22}},
             {{-1, -1, 70, 0}, {-1, 0, 0, 22}, {69, 0, 70, 22}, {-1, 22, 70, 23}}},
        // A merge that reaches a third rectangle takes it too.
        Case{"merges_chain", {{0, 0, 2, 2}, {4, 0, 6, 2}, {1, 0, 5, 2}}, {{0, 0, 6, 2}}}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(DirtyRegion, PastItsRoomBecomesTheUnion) {
    DirtyRegion d;
    std::vector<RECT> added;
    for (int i = 0; i <= static_cast<int>(DirtyRegion::kMost); ++i) {
        added.push_back({0, 3 * i, 4, 3 * i + 1});
        d.Add(added.back());
    }
    ASSERT_LE(d.Count(), DirtyRegion::kMost);
    EXPECT_TRUE(CoversOnce(d, added));
    EXPECT_EQ(d.Bounds(), (RECT{0, 0, 4, 3 * static_cast<int>(DirtyRegion::kMost) + 1}));
}

}  // namespace
