// A configure takes effect with the commit after its acknowledgement, and a
// compositor may keep a window off the screen until then, sending no frame
// callback meanwhile: every configure is answered with a commit, with the
// buffer shown when nothing new is to go out.
#include <gtest/gtest.h>

#include "tests/support/inprocess_driver.h"

namespace ui::display {
namespace {

using namespace test;

constexpr std::uintptr_t kDialog = 1;
constexpr Size kClient{300, 200};

class Configures : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        if (IsSkipped()) return;
        Open({.decorations = true});
    }
    Shell::Window& Window() { return *shell->Toplevels().at(0); }
};

TEST_F(Configures, EachIsCommittedWhatEverTheFrameCallbacksAndDamage) {
    const TopLevelInfo info = Laid(kClient, {0, 0, 0, 0}, "Lookup");
    Show(kDialog, info);
    ASSERT_GT(Committed(Window()).width, 0) << "the window was never shown";

    struct Case {
        const char* what;
        bool framePending;
    };
    for (const Case c : {Case{"nothing painted since", false}, Case{"a frame callback still pending", true}}) {
        if (c.framePending) {
            // Painted, committed, and the compositor holds the callback back.
            Painter& p = driver->BeginPaint(kDialog, {0, 0, 10, 10});
            p.Face({0, 0, 10, 10});
            driver->EndPaint(kDialog);
            driver->Present();
            Pump();
            ASSERT_FALSE(Committed(Window()).frames.empty());
        }
        const int commits = Committed(Window()).commits;
        shell->Configure(Window(), true);
        Pump();
        EXPECT_EQ(Window().acked, Window().lastConfigure) << c.what;
        EXPECT_GT(Committed(Window()).commits, commits) << c.what << ": the acknowledgement never took effect";
        EXPECT_EQ(Committed(Window()).width, kClient.cx) << c.what;
        compositor->FramesDone();
        Pump();
    }
}

}  // namespace
}  // namespace ui::display
