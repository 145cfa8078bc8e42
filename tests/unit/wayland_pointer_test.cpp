// The seat's pointer against a compositor in the test's own process: the
// first button at client coordinates, the middle one's paste, the wheel's
// notches in each version's form, and the cursor's image, the arrow or the
// text beam over a field, set only when it changes.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

#include "app/ui/display/wayland/wayland_pointer.h"
#include "tests/support/inprocess_compositor.h"

namespace ui::display {
namespace {

using namespace test;

struct Session {
    Connection c;
    Compositor& compositor = c.compositor;
    Host& host = c.host;
    InputSerial serial;
    bool shift = false;
    std::vector<InputEvent> pastes;
    std::vector<std::tuple<std::uintptr_t, Point, std::uint32_t>> presses;
    std::unique_ptr<WaylandCursor> cursor;
    std::unique_ptr<WaylandPointer> pointer;

    Session() {
        // No theme of the machine's: libwayland-cursor's own shapes.
        setenv("XCURSOR_PATH", "/nonexistent", 1);
        unsetenv("XCURSOR_THEME");
        unsetenv("XCURSOR_SIZE");
        host.field = {100, 50, 200, 70};
        cursor = std::make_unique<WaylandCursor>(c.wlCompositor, c.shm);
        WaylandPointer::Wiring wiring;
        wiring.shiftDown = [this] { return shift; };
        wiring.pasteSelection = [this](InputEvent e) { pastes.push_back(std::move(e)); };
        wiring.pressed = [this](std::uintptr_t w, Point p, std::uint32_t s) { presses.emplace_back(w, p, s); };
        pointer = std::make_unique<WaylandPointer>(wl_seat_get_pointer(c.seat), host, serial, *cursor,
                                                   std::move(wiring));
        c.Pump();
    }
    ~Session() {
        pointer.reset();
        cursor.reset();
    }
    void Pump() { c.Pump(); }
};

TEST(WaylandPointer, TheFirstButtonGoesDownAndUpAtClientCoordinates) {
    Session s;
    s.compositor.PointerEnter(40.5, 60.25);
    s.compositor.Button(BTN_LEFT, true);
    s.compositor.Motion(70, 90);
    s.Pump();
    s.shift = true;
    s.compositor.Button(BTN_LEFT, false);
    s.compositor.Button(BTN_RIGHT, true);
    s.compositor.Button(BTN_RIGHT, false);
    s.Pump();
    ASSERT_EQ(s.host.events.size(), 2u);
    const InputEvent& down = s.host.events[0];
    EXPECT_EQ(down.kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(down.window, 7u);
    EXPECT_EQ(down.pt.x, 30);
    EXPECT_EQ(down.pt.y, 40);
    EXPECT_FALSE(down.shift);
    const InputEvent& up = s.host.events[1];
    EXPECT_EQ(up.kind, InputEvent::Kind::MouseUp);
    EXPECT_EQ(up.pt.x, 60);
    EXPECT_EQ(up.pt.y, 70);
    EXPECT_TRUE(up.shift);
    // The driver hears of the press first, with its serial, which a
    // selection or a popup's grab names next.
    ASSERT_EQ(s.presses.size(), 1u);
    EXPECT_EQ(std::get<0>(s.presses[0]), 7u);
    EXPECT_EQ(std::get<1>(s.presses[0]).x, 30);
    EXPECT_EQ(std::get<2>(s.presses[0]), s.compositor.serial - 3);
    EXPECT_EQ(s.serial.last, s.compositor.serial - 1);  // the right button's press, not its release
}

TEST(WaylandPointer, TheMiddleButtonAsksForThePrimarySelectionWhereItWentDown) {
    Session s;
    s.compositor.PointerEnter(150, 80);
    s.compositor.Button(BTN_MIDDLE, true);
    s.compositor.Button(BTN_MIDDLE, false);
    s.Pump();
    EXPECT_TRUE(s.host.events.empty());
    ASSERT_EQ(s.pastes.size(), 1u);
    EXPECT_EQ(s.pastes[0].kind, InputEvent::Kind::PasteSelection);
    EXPECT_EQ(s.pastes[0].window, 7u);
    EXPECT_EQ(s.pastes[0].pt.x, 140);
    EXPECT_EQ(s.pastes[0].pt.y, 60);
}

TEST(WaylandPointer, NothingComesOfAPointerOverNoWindowOfOurs) {
    Session s;
    s.compositor.PointerEnter(40, 60);
    s.compositor.PointerLeave();
    s.compositor.Button(BTN_LEFT, true);
    s.compositor.Button(BTN_MIDDLE, true);
    s.Pump();
    EXPECT_TRUE(s.host.events.empty());
    EXPECT_TRUE(s.pastes.empty());
}

TEST(WaylandPointer, TheWheelScrollsByNotchesAtThePointer) {
    Session s;
    s.compositor.PointerEnter(40, 60);
    wl_resource* p = s.compositor.pointer;
    // Towards the user, as versions 5 to 7 send a click: a notch down.
    wl_pointer_send_axis_source(p, WL_POINTER_AXIS_SOURCE_WHEEL);
    wl_pointer_send_axis_discrete(p, WL_POINTER_AXIS_VERTICAL_SCROLL, 1);
    wl_pointer_send_axis(p, 0, WL_POINTER_AXIS_VERTICAL_SCROLL, wl_fixed_from_int(15));
    wl_pointer_send_frame(p);
    // Away, in two halves of 120ths: one notch up once both came.
    wl_pointer_send_axis_value120(p, WL_POINTER_AXIS_VERTICAL_SCROLL, -60);
    wl_pointer_send_axis(p, 0, WL_POINTER_AXIS_VERTICAL_SCROLL, wl_fixed_from_double(-7.5));
    wl_pointer_send_frame(p);
    wl_pointer_send_axis_value120(p, WL_POINTER_AXIS_VERTICAL_SCROLL, -60);
    wl_pointer_send_axis(p, 0, WL_POINTER_AXIS_VERTICAL_SCROLL, wl_fixed_from_double(-7.5));
    wl_pointer_send_frame(p);
    // Sideways scrolls nothing.
    wl_pointer_send_axis_discrete(p, WL_POINTER_AXIS_HORIZONTAL_SCROLL, 1);
    wl_pointer_send_axis(p, 0, WL_POINTER_AXIS_HORIZONTAL_SCROLL, wl_fixed_from_int(15));
    wl_pointer_send_frame(p);
    s.Pump();
    ASSERT_EQ(s.host.events.size(), 2u);
    EXPECT_EQ(s.host.events[0].kind, InputEvent::Kind::Wheel);
    EXPECT_EQ(s.host.events[0].wheel, -1);
    EXPECT_EQ(s.host.events[0].pt.x, 30);
    EXPECT_EQ(s.host.events[0].pt.y, 40);
    EXPECT_EQ(s.host.events[1].wheel, 1);
}

TEST(WaylandPointer, TheCursorIsSetOnEachEntryAndWhereTheShapeChanges) {
    Session s;
    s.compositor.PointerEnter(40, 60);  // the arrow
    s.Pump();
    ASSERT_EQ(s.compositor.cursorsSet.size(), 1u);
    const auto arrow = s.compositor.cursorsSet[0];
    EXPECT_EQ(arrow.serial, s.compositor.serial);
    ASSERT_NE(arrow.surface, nullptr);
    EXPECT_EQ(s.compositor.cursorCommits, 1);
    s.compositor.Motion(50, 65);  // still the arrow: nothing is sent
    s.Pump();
    EXPECT_EQ(s.compositor.cursorsSet.size(), 1u);
    s.compositor.Motion(150, 80);  // over the field (140,60 in the client)
    s.Pump();
    ASSERT_EQ(s.compositor.cursorsSet.size(), 2u);
    const auto beam = s.compositor.cursorsSet[1];
    EXPECT_EQ(beam.surface, arrow.surface);
    EXPECT_TRUE(beam.x != arrow.x || beam.y != arrow.y) << "the beam's hot spot is the arrow's";
    EXPECT_EQ(s.compositor.cursorCommits, 2);
    s.compositor.Motion(150, 95);  // below it: the arrow again
    s.Pump();
    ASSERT_EQ(s.compositor.cursorsSet.size(), 3u);
    EXPECT_EQ(s.compositor.cursorsSet[2].x, arrow.x);
    EXPECT_EQ(s.compositor.cursorsSet[2].y, arrow.y);
    // A new entry sets it again, though the shape is the same.
    s.compositor.PointerLeave();
    s.compositor.PointerEnter(40, 60);
    s.Pump();
    ASSERT_EQ(s.compositor.cursorsSet.size(), 4u);
    EXPECT_EQ(s.compositor.cursorsSet[3].serial, s.compositor.serial);
}

TEST(WaylandPointer, AFieldPaintedUnderAStillPointerBringsTheTextBeam) {
    Session s;
    s.compositor.PointerEnter(40, 60);
    s.Pump();
    ASSERT_EQ(s.compositor.cursorsSet.size(), 1u);
    s.pointer->Repainted(7);  // nothing new under it
    s.Pump();
    EXPECT_EQ(s.compositor.cursorsSet.size(), 1u);
    s.host.field = {0, 0, 50, 50};  // now a field lies at 30,40
    s.pointer->Repainted(8);        // another window's paint changes nothing here
    s.Pump();
    EXPECT_EQ(s.compositor.cursorsSet.size(), 1u);
    s.pointer->Repainted(7);
    s.Pump();
    ASSERT_EQ(s.compositor.cursorsSet.size(), 2u);
    EXPECT_TRUE(s.compositor.cursorsSet[1].x != s.compositor.cursorsSet[0].x ||
                s.compositor.cursorsSet[1].y != s.compositor.cursorsSet[0].y);
}

}  // namespace
}  // namespace ui::display
