// A wheel's turns, as compositors of each version report them, become the
// notches a list scrolls by.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/display/wayland/wheel_notches.h"

namespace ui::display {
namespace {

// One axis event of a frame, in the form its version sends.
struct Axis {
    enum { V120, Steps, Distance, Stop } form;
    double amount = 0;
};

TEST(WheelNotches, FramesBecomeNotches) {
    const struct {
        const char* what;
        std::vector<std::vector<Axis>> frames;
        std::vector<int> notches;  // one for each frame, positive away from the user
    } cases[] = {
        {"a click towards the user, version 8", {{{Axis::V120, 120}, {Axis::Distance, 15}}}, {-1}},
        {"a click away, version 8", {{{Axis::V120, -120}, {Axis::Distance, -15}}}, {1}},
        {"a click, versions 5 to 7", {{{Axis::Steps, 1}, {Axis::Distance, 15}}}, {-1}},
        {"two clicks in a frame", {{{Axis::Steps, -2}, {Axis::Distance, -30}}}, {2}},
        {"a fine wheel's quarters",
         {{{Axis::V120, 30}}, {{Axis::V120, 30}}, {{Axis::V120, 30}}, {{Axis::V120, 30}}, {{Axis::V120, 30}}},
         {0, 0, 0, -1, 0}},
        // Half a notch, then the other way: only what went the new way counts.
        {"half a notch turned back counts nothing", {{{Axis::V120, 60}}, {{Axis::V120, -60}}, {{Axis::V120, -60}}},
         {0, 0, 1}},
        {"then a whole one back", {{{Axis::V120, 60}}, {{Axis::V120, -120}}}, {0, 1}},
        {"a touchpad's distance", {{{Axis::Distance, 4}}, {{Axis::Distance, 4}}, {{Axis::Distance, 4}}},
         {0, 0, -1}},
        {"a touchpad lifted drops the rest",
         {{{Axis::Distance, 8}}, {{Axis::Stop}}, {{Axis::Distance, 8}}}, {0, 0, 0}},
        {"a long swipe", {{{Axis::Distance, -35}}}, {3}},
        {"an empty frame (a button's)", {{}}, {0}},
    };
    for (const auto& c : cases) {
        WheelNotches wheel;
        std::vector<int> got;
        for (const auto& frame : c.frames) {
            for (const Axis& p : frame) {
                switch (p.form) {
                case Axis::V120: wheel.Value120(static_cast<int>(p.amount)); break;
                case Axis::Steps: wheel.Discrete(static_cast<int>(p.amount)); break;
                case Axis::Distance: wheel.Continuous(p.amount); break;
                case Axis::Stop: wheel.Stop(); break;
                }
            }
            got.push_back(wheel.EndFrame());
        }
        EXPECT_EQ(got, c.notches) << c.what;
    }
}

}  // namespace
}  // namespace ui::display
