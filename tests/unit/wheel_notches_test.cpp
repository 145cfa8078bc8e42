// A wheel's turns, as compositors of each version report them, become the
// notches a list scrolls by.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/display/wayland/wheel_notches.h"

namespace ui::display {
namespace {

struct Part {
    enum { V120, Steps, Distance, Stop } form;
    double amount = 0;
};

TEST(WheelNotches, FramesBecomeNotches) {
    const struct {
        const char* what;
        std::vector<std::vector<Part>> frames;
        std::vector<int> notches;  // one for each frame, positive away from the user
    } cases[] = {
        {"a click towards the user, version 8", {{{Part::V120, 120}, {Part::Distance, 15}}}, {-1}},
        {"a click away, version 8", {{{Part::V120, -120}, {Part::Distance, -15}}}, {1}},
        {"a click, versions 5 to 7", {{{Part::Steps, 1}, {Part::Distance, 15}}}, {-1}},
        {"two clicks in a frame", {{{Part::Steps, -2}, {Part::Distance, -30}}}, {2}},
        {"a fine wheel's quarters",
         {{{Part::V120, 30}}, {{Part::V120, 30}}, {{Part::V120, 30}}, {{Part::V120, 30}}, {{Part::V120, 30}}},
         {0, 0, 0, -1, 0}},
        // Half a notch, then the other way: only what went the new way counts.
        {"a part turned back is no part", {{{Part::V120, 60}}, {{Part::V120, -60}}, {{Part::V120, -60}}},
         {0, 0, 1}},
        {"then a whole one back", {{{Part::V120, 60}}, {{Part::V120, -120}}}, {0, 1}},
        {"a touchpad's distance", {{{Part::Distance, 4}}, {{Part::Distance, 4}}, {{Part::Distance, 4}}},
         {0, 0, -1}},
        {"a touchpad lifted drops the rest",
         {{{Part::Distance, 8}}, {{Part::Stop}}, {{Part::Distance, 8}}}, {0, 0, 0}},
        {"a long swipe", {{{Part::Distance, -35}}}, {3}},
        {"an empty frame (a button's)", {{}}, {0}},
    };
    for (const auto& c : cases) {
        WheelNotches wheel;
        std::vector<int> got;
        for (const auto& frame : c.frames) {
            for (const Part& p : frame) {
                switch (p.form) {
                case Part::V120: wheel.Value120(static_cast<int>(p.amount)); break;
                case Part::Steps: wheel.Discrete(static_cast<int>(p.amount)); break;
                case Part::Distance: wheel.Continuous(p.amount); break;
                case Part::Stop: wheel.Stop(); break;
                }
            }
            got.push_back(wheel.EndFrame());
        }
        EXPECT_EQ(got, c.notches) << c.what;
    }
}

}  // namespace
}  // namespace ui::display
