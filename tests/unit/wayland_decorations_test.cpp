// Who frames a window: the driver asks the compositor to, and where it
// answers that the client draws the frame, the layer is told the look's own
// frame (Framed), nothing is shown until it has laid the window out again,
// and the driver then draws the frame; the other way round, the frame goes.
#include <gtest/gtest.h>

#include "app/ui/display/pixel/pixel_look.h"
#include "app/ui/display/wayland/wayland_look.h"
#include "tests/support/inprocess_driver.h"

namespace ui::display {
namespace {

using namespace test;

constexpr std::uintptr_t kDialog = 1;
constexpr Size kClient{300, 200};
constexpr std::uint32_t kServer = ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
constexpr std::uint32_t kClientSide = ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE;

class Decorations : public DriverTest {
protected:
    TopLevelInfo info;

    void SetUp() override {
        DriverTest::SetUp();
        if (IsSkipped()) return;
        Open({.decorations = true});
    }
    Shell::Window& Window() { return *shell->Toplevels().at(0); }
    FrameMetrics Own() { return static_cast<const WaylandLook&>(driver->GetLook()).OwnFrame(); }
    static FrameMetrics None() { return {0, 0, 0, 0}; }

    // The one Framed event for the dialog, as the layer follows it: laid
    // out again around the same client area, and painted.
    void FollowFramed(FrameMetrics expected) {
        const std::vector<InputEvent> framed = Take(InputEvent::Kind::Framed);
        ASSERT_EQ(framed.size(), 1u) << "the layer is told the frame once";
        EXPECT_EQ(framed[0].window, kDialog);
        EXPECT_EQ(framed[0].frame, (Rect{expected.left, expected.top, expected.right, expected.bottom}));
        const FrameMetrics f{framed[0].frame.left, framed[0].frame.top, framed[0].frame.right, framed[0].frame.bottom};
        info = Laid(kClient, f, info.caption);
        driver->TopLevelChanged(kDialog, info);
        Paint(kDialog, info);
    }
    // Whether the committed buffer holds the caption's colour where the
    // look puts the caption.
    bool CaptionDrawn() {
        const Compositor::SurfaceState& s = Committed(Window());
        const Rect window = info.window.Offset(-info.window.left, -info.window.top);
        const WaylandLook& look = static_cast<const WaylandLook&>(driver->GetLook());
        const Rect caption = look.Caption(window);
        // Just right of the system menu's box, before the caption's text.
        const int x = look.SystemMenuBox(window).right + 1, y = (caption.top + caption.bottom) / 2;
        return !caption.Empty() && x < s.width && y < s.height &&
               (s.pixels[static_cast<std::size_t>(y * s.width + x)] & 0xFFFFFF) == classic::kHighlight;
    }
};

TEST_F(Decorations, LookFrameIsNoneWhereTheCompositorOffersFrames) {
    const FrameMetrics f = driver->GetLook().Frame();
    EXPECT_EQ(f.left + f.top + f.right + f.bottom, 0);
    const FrameMetrics own = Own();
    EXPECT_GT(own.top, own.left);
    EXPECT_GT(own.left, 0);
}

TEST_F(Decorations, ServerSideGrantedKeepsTheLayout) {
    shell->decorationAnswer = kServer;
    info = Laid(kClient, None(), "Lookup");
    Show(kDialog, info);
    EXPECT_EQ(Window().modesAsked, (std::vector<std::uint32_t>{kServer}));
    EXPECT_TRUE(Take(InputEvent::Kind::Framed).empty());
    EXPECT_EQ(Committed(Window()).width, kClient.cx);
    EXPECT_EQ(Committed(Window()).height, kClient.cy);
}

TEST_F(Decorations, ClientSideAnswerGivesTheLayerTheOwnFrameAndTheDriverDrawsIt) {
    shell->decorationAnswer = kClientSide;
    info = Laid(kClient, None(), "Lookup");
    driver->TopLevelChanged(kDialog, info);
    Pump();
    EXPECT_EQ(Window().modesAsked, (std::vector<std::uint32_t>{kServer})) << "the compositor is asked to frame it";
    // Painted as laid out before the answer: held, since its size is wrong.
    Paint(kDialog, info);
    EXPECT_EQ(Committed(Window()).width, 0) << "a buffer went before the layer laid the window out again";
    FollowFramed(Own());
    if (HasFatalFailure()) return;
    EXPECT_EQ(Committed(Window()).width, kClient.cx + Own().left + Own().right);
    EXPECT_EQ(Committed(Window()).height, kClient.cy + Own().top + Own().bottom);
    EXPECT_TRUE(CaptionDrawn()) << "the driver draws no caption of its own";
}

TEST_F(Decorations, ModeChangesWhileShownMoveTheFrameBothWays) {
    shell->decorationAnswer = kServer;
    info = Laid(kClient, None(), "Lookup");
    Show(kDialog, info);
    ASSERT_TRUE(Take(InputEvent::Kind::Framed).empty());

    shell->SetDecorationMode(Window(), kClientSide);
    Pump();
    FollowFramed(Own());
    if (HasFatalFailure()) return;
    EXPECT_EQ(Committed(Window()).width, kClient.cx + Own().left + Own().right);
    EXPECT_TRUE(CaptionDrawn());

    shell->SetDecorationMode(Window(), kServer);
    Pump();
    FollowFramed(None());
    if (HasFatalFailure()) return;
    EXPECT_EQ(Committed(Window()).width, kClient.cx);
    EXPECT_EQ(Committed(Window()).height, kClient.cy);
    EXPECT_FALSE(CaptionDrawn());
}

// Hidden and shown again, the window asks the compositor anew, and the
// frame the layer laid it out with stands: it is shown at once, framed.
TEST_F(Decorations, ShownAgainKeepsTheFrameItWasLaidOutWith) {
    shell->decorationAnswer = kClientSide;
    info = Laid(kClient, None(), "Lookup");
    Show(kDialog, info);
    FollowFramed(Own());
    if (HasFatalFailure()) return;
    info.visible = false;
    driver->TopLevelChanged(kDialog, info);
    Pump();
    info.visible = true;
    Show(kDialog, info);
    const std::vector<Shell::Window*> toplevels = shell->Toplevels();
    ASSERT_EQ(toplevels.size(), 1u) << "the hidden window's toplevel is still there";
    EXPECT_EQ(toplevels[0]->modesAsked, (std::vector<std::uint32_t>{kServer, kServer})) << "asked once a showing";
    EXPECT_TRUE(Take(InputEvent::Kind::Framed).empty());
    EXPECT_EQ(Committed(*toplevels[0]).width, kClient.cx + Own().left + Own().right);
    EXPECT_TRUE(CaptionDrawn());
}

// A press on the caption the driver draws moves the window; on the
// compositor's frame, the compositor does that itself.
TEST_F(Decorations, PressOnOwnCaptionStartsTheCompositorsMove) {
    shell->decorationAnswer = kClientSide;
    info = Laid(kClient, None(), "Lookup");
    Show(kDialog, info);
    FollowFramed(Own());
    if (HasFatalFailure()) return;
    const Rect caption = static_cast<const WaylandLook&>(driver->GetLook())
                             .Caption(info.window.Offset(-info.window.left, -info.window.top));
    compositor->PointerEnter(caption.left + caption.Width() / 2, caption.top + caption.Height() / 2, Window().surface);
    compositor->Button(0x110, true);
    Pump();
    EXPECT_EQ(Window().moves, 1);
}

}  // namespace
}  // namespace ui::display
