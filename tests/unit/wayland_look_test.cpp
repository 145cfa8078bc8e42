// The Wayland look's frame: where the driver draws it, a press lands on the
// part drawn there; where the compositor draws it, the whole surface is the
// client's. At two scales, with fonts of fixed advance.
#include <gtest/gtest.h>

#include <string_view>

#include "app/ui/display/wayland/wayland_look.h"
#include "tests/support/fixed_measure.h"

namespace ui::display {
namespace {

using test::FixedMeasure;

Point Middle(Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A window laid out with the look's frame around a client area of 300 by 200.
struct Framed {
    Rect window, client;
    explicit Framed(const Look& look) {
        const FrameMetrics f = look.Frame();
        client = {50 + f.left, 40 + f.top, 50 + f.left + 300, 40 + f.top + 200};
        window = {50, 40, client.right + f.right, client.bottom + f.bottom};
    }
};

TEST(WaylandLook, FrameIsOwnOnlyWhereTheCompositorDrawsNone) {
    FixedMeasure measure;
    for (const int scale : {1, 2}) {
        const WaylandLook own(measure, scale, [] { return true; });
        const WaylandLook compositors(measure, scale, [] { return false; });
        const FrameMetrics f = own.Frame(), none = compositors.Frame();
        EXPECT_GT(f.top, f.left) << "the caption is in the top of the frame, scale " << scale;
        EXPECT_GT(f.left, 0);
        EXPECT_EQ(f.left, f.right);
        EXPECT_EQ(f.left, f.bottom);
        EXPECT_EQ(none.left + none.top + none.right + none.bottom, 0) << "scale " << scale;
    }
}

TEST(WaylandLook, CaptionAndItsBoxesLieInTheFrameAboveTheClient) {
    FixedMeasure measure;
    for (const int scale : {1, 2}) {
        const WaylandLook look(measure, scale, [] { return true; });
        const Framed w(look);
        const Rect caption = look.Caption(w.window), menu = look.SystemMenuBox(w.window),
                   minimize = look.MinimizeBox(w.window);
        EXPECT_LE(caption.bottom, w.client.top) << "scale " << scale;
        EXPECT_GE(caption.left, w.window.left);
        EXPECT_LE(caption.right, w.window.right);
        EXPECT_GE(caption.Height(), measure.LineHeight()) << "the caption holds a line of text";
        for (const Rect box : {menu, minimize}) {
            EXPECT_EQ(box.Intersect(caption), box) << "a box outside the caption, scale " << scale;
            EXPECT_FALSE(box.Empty());
        }
        EXPECT_FALSE(menu.Intersects(minimize));
        EXPECT_LT(menu.right, minimize.left) << "the system menu's box is at the left, the minimise box at the right";
    }
}

TEST(WaylandLook, PressesFallOnThePartDrawnThere) {
    FixedMeasure measure;
    for (const int scale : {1, 2}) {
        const WaylandLook look(measure, scale, [] { return true; });
        const Framed w(look);
        const Rect caption = look.Caption(w.window);
        const Point captionMiddle{(look.SystemMenuBox(w.window).right + look.MinimizeBox(w.window).left) / 2,
                                  Middle(caption).y};
        const struct {
            const char* what;
            Point at;
            bool minimizeBox;
            FramePart part;
            bool moves;
        } cases[] = {
            {"client", Middle(w.client), true, FramePart::Client, false},
            {"client's corner", {w.client.left, w.client.top}, true, FramePart::Client, false},
            {"system-menu box", Middle(look.SystemMenuBox(w.window)), true, FramePart::SystemMenu, false},
            {"minimise box", Middle(look.MinimizeBox(w.window)), true, FramePart::Minimize, false},
            {"minimise box of a window without one", Middle(look.MinimizeBox(w.window)), false, FramePart::Frame,
             true},
            {"caption", captionMiddle, true, FramePart::Frame, true},
            {"left edge", {w.window.left, Middle(w.client).y}, true, FramePart::Frame, false},
            {"bottom edge", {Middle(w.client).x, w.window.bottom - 1}, true, FramePart::Frame, false},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(look.FramePartAt(w.window, w.client, c.minimizeBox, c.at), c.part) << c.what << ", scale " << scale;
            EXPECT_EQ(look.OnCaption(w.window, c.minimizeBox, c.at), c.moves) << c.what << ", scale " << scale;
        }
    }
}

TEST(WaylandLook, AWindowTheCompositorFramesIsClientEverywhere) {
    FixedMeasure measure;
    const WaylandLook look(measure, 1, [] { return false; });
    const Framed w(look);
    ASSERT_EQ(w.window, w.client);
    for (const Point at : {Point{w.window.left, w.window.top}, Middle(w.window), Point{w.window.right - 1, w.window.top}})
        EXPECT_EQ(look.FramePartAt(w.window, w.client, true, at), FramePart::Client);
    EXPECT_EQ(look.SystemMenuAt(w.window).y, w.window.top + 1) << "the menu opens at the client's corner";
}

TEST(WaylandLook, SystemMenuOpensUnderItsBox) {
    FixedMeasure measure;
    for (const int scale : {1, 2}) {
        const WaylandLook look(measure, scale, [] { return true; });
        const Framed w(look);
        const Rect box = look.SystemMenuBox(w.window);
        const Point at = look.SystemMenuAt(w.window);
        EXPECT_EQ(at.x, box.left) << "scale " << scale;
        EXPECT_EQ(at.y, box.bottom) << "scale " << scale;
    }
}

}  // namespace
}  // namespace ui::display
