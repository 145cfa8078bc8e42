// Fractional scales: where the compositor prefers a scale for a window (in
// 120ths), its buffer is drawn at that scale, the look's metrics and text
// with it, and the viewport keeps it at the size the layer laid it out;
// a new preferred scale while shown draws it again at that one.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/ui/display/pixel/pixel_look.h"
#include "app/ui/display/wayland/wayland_look.h"
#include "tests/support/inprocess_driver.h"

namespace ui::display {
namespace {

using namespace test;

constexpr std::uintptr_t kDialog = 1;
constexpr Size kClient{300, 200};

struct Shown {
    int width, height;         // the committed buffer's
    int destWidth, destHeight; // the viewport's
    int bufferScale;
    int captionRows;           // rows of the caption's colour, down its middle
    int textRows;              // rows of the caption with its text's ink
};

class FractionalScale : public DriverTest {
protected:
    TopLevelInfo info;

    void SetUp() override {
        DriverTest::SetUp();
        if (IsSkipped()) return;
        // No decorations on offer: the frame, and with it the caption, is the driver's.
        Open({.decorations = false, .viewporter = true, .fractionalScales = true});
        if (HasFatalFailure()) return;
        info = Laid(kClient, driver->GetLook().Frame(), "Wg Wg Wg");
        Show(kDialog, info);
    }
    Shell::Window& Window() { return *shell->Toplevels().at(0); }
    const WaylandLook& Look() { return static_cast<const WaylandLook&>(driver->GetLook()); }

    Shown Now() {
        const Compositor::SurfaceState& s = Committed(Window());
        Shown out{s.width, s.height, Window().destWidth, Window().destHeight, s.bufferScale, 0, 0};
        if (s.width == 0) return out;
        const double scale = static_cast<double>(s.width) / info.window.Width();
        const Rect window = info.window.Offset(-info.window.left, -info.window.top);
        // Just right of the system menu's box, before the caption's text.
        const int middle = static_cast<int>(std::lround((Look().SystemMenuBox(window).right + 1.5) * scale));
        for (int y = 0; y < s.height; ++y)
            if ((s.pixels[static_cast<std::size_t>(y * s.width + middle)] & 0xFFFFFF) == classic::kHighlight)
                ++out.captionRows;
        // The text lies between the system menu's box and the minimise box.
        const int from = static_cast<int>(std::ceil((Look().SystemMenuBox(window).right + 2) * scale));
        const int to = static_cast<int>(std::floor(Look().MinimizeBox(window).left * scale)) - 2;
        const Rect caption = Look().Caption(window);
        const int top = static_cast<int>(std::ceil(caption.top * scale));
        const int bottom = static_cast<int>(caption.bottom * scale);
        for (int y = top; y < bottom && y < s.height; ++y)
            for (int x = from; x < to; ++x)
                if ((s.pixels[static_cast<std::size_t>(y * s.width + x)] & 0xFFFFFF) != classic::kHighlight) {
                    ++out.textRows;
                    break;
                }
        return out;
    }
};

TEST_F(FractionalScale, BufferFollowsThePreferredScaleAndTheViewportKeepsTheLayoutSize) {
    const Size window{info.window.Width(), info.window.Height()};
    const Shown before = Now();
    ASSERT_EQ(before.width, window.cx) << "drawn at the layout's own density before any preferred scale";
    ASSERT_EQ(before.height, window.cy);
    ASSERT_GT(before.captionRows, 0) << "no caption drawn";
    ASSERT_GT(before.textRows, 0) << "no caption text drawn";
    EXPECT_EQ(before.destWidth, window.cx);
    EXPECT_EQ(before.destHeight, window.cy);

    // Changes while shown, each drawn again at its scale.
    const struct {
        std::uint32_t scale120;
        double scale;
    } cases[] = {{150, 1.25}, {180, 1.5}, {240, 2.0}, {120, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale120);
        shell->SendPreferredScale(Window(), c.scale120);
        Pump();
        // The layer paints everything again when the driver says so.
        ASSERT_FALSE(Take(InputEvent::Kind::Repaint).empty()) << "no repaint asked for at the new scale";
        Paint(kDialog, info);
        const Shown now = Now();
        EXPECT_EQ(now.width, static_cast<int>(std::ceil(window.cx * c.scale)));
        EXPECT_EQ(now.height, static_cast<int>(std::ceil(window.cy * c.scale)));
        EXPECT_EQ(now.destWidth, window.cx) << "the viewport is the window's logical size";
        EXPECT_EQ(now.destHeight, window.cy);
        EXPECT_EQ(now.bufferScale, 1) << "a viewport states the density, the buffer's scale does not";
        // The look's caption and its text, drawn for the density, not stretched or left small.
        EXPECT_NEAR(now.captionRows, before.captionRows * c.scale, 1.5);
        EXPECT_NEAR(now.textRows, before.textRows * c.scale, 2.5);
    }
}

// The layout is at the density of the output the program started on; the
// buffer is at the preferred scale whatever that was, and whatever the
// scale: neither rounded to a step nor drawn for the start's density.
class PreferredOverStartDensity : public DriverTest,
                                  public ::testing::WithParamInterface<std::pair<int, std::uint32_t>> {};

TEST_P(PreferredOverStartDensity, BufferIsAtThePreferredScale) {
    const auto [outputScale, scale120] = GetParam();
    Open({.decorations = true, .viewporter = true, .fractionalScales = true, .outputScale = outputScale});
    if (HasFatalFailure()) return;
    const TopLevelInfo info = Laid(kClient, driver->GetLook().Frame(), "Lookup");
    Show(kDialog, info);
    Shell::Window& w = *shell->Toplevels().at(0);
    shell->SendPreferredScale(w, scale120);
    Pump();
    Paint(kDialog, info);
    const double pixelsPerUnit = scale120 / 120.0;
    EXPECT_EQ(w.destWidth, kClient.cx / outputScale) << "the layout's size in surface units";
    EXPECT_EQ(w.destHeight, kClient.cy / outputScale);
    EXPECT_EQ(Committed(w).width, static_cast<int>(std::ceil(w.destWidth * pixelsPerUnit - 1e-9)));
    EXPECT_EQ(Committed(w).height, static_cast<int>(std::ceil(w.destHeight * pixelsPerUnit - 1e-9)));
}

INSTANTIATE_TEST_SUITE_P(Scales, PreferredOverStartDensity,
                         ::testing::Values(std::pair{1, 150u}, std::pair{1, 160u}, std::pair{1, 140u},
                                           std::pair{2, 150u}, std::pair{2, 180u}, std::pair{2, 300u}));

// A compositor may tell the scale before the window is mapped: its first
// buffer is at that scale.
TEST_F(DriverTest, PreferredScaleBeforeTheFirstConfigureSizesTheFirstBuffer) {
    Open({.viewporter = true, .fractionalScales = true});
    if (HasFatalFailure()) return;
    const TopLevelInfo info = Laid(kClient, driver->GetLook().Frame(), "Lookup");
    shell->configureOnCommit = false;
    driver->TopLevelChanged(kDialog, info);
    Pump();
    ASSERT_EQ(shell->windows.size(), 1u);
    shell->SendPreferredScale(shell->windows.front(), 180);
    Pump();
    shell->Configure(shell->windows.front(), true);
    Pump();
    Paint(kDialog, info);
    Shell::Window& w = *shell->Toplevels().at(0);
    EXPECT_EQ(Committed(w).width, static_cast<int>(std::ceil(info.window.Width() * 1.5)));
    EXPECT_EQ(Committed(w).height, static_cast<int>(std::ceil(info.window.Height() * 1.5)));
    EXPECT_EQ(w.destWidth, info.window.Width());
    EXPECT_EQ(w.destHeight, info.window.Height());
}

// A window drawn at another scale opens the dialog font at another size; its
// face is remembered apart, so the next start still finds its own.
TEST_F(DriverTest, AFontAtAnotherScaleLeavesTheStartFaceRemembered) {
    Open({.viewporter = true, .fractionalScales = true});
    if (HasFatalFailure()) return;
    const std::string memory = dir + "/cache/quolt/face-raster";
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string atStart = read(memory);
    ASSERT_FALSE(atStart.empty()) << "the start's face was not remembered";
    const TopLevelInfo info = Laid(kClient, driver->GetLook().Frame(), "Lookup");
    driver->TopLevelChanged(kDialog, info);
    Pump();
    ASSERT_EQ(shell->windows.size(), 1u);
    shell->SendPreferredScale(shell->windows.front(), 180);
    Pump();
    Paint(kDialog, info);
    ASSERT_EQ(Committed(*shell->Toplevels().at(0)).width, static_cast<int>(std::ceil(info.window.Width() * 1.5)));
    EXPECT_EQ(read(memory), atStart);
}

TEST_F(FractionalScale, CursorFollowsThePreferredScaleRoundedUp) {
    for (const auto& [scale120, cursor] : {std::pair{150u, 2}, {120u, 1}, {180u, 2}, {300u, 3}}) {
        shell->SendPreferredScale(Window(), scale120);
        Pump();
        EXPECT_EQ(driver->ScaleOf(kDialog), cursor) << scale120;
    }
}

}  // namespace
}  // namespace ui::display
