// Activation: a new dialog that is to have the keyboard asks the compositor
// for it with a token, the launcher's (XDG_ACTIVATION_TOKEN) for the first,
// else one the driver asks for with the latest input's serial; Raise asks
// the same for a window the compositor has not activated, and nothing for
// one it has.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/inprocess_driver.h"

namespace ui::display {
namespace {

using namespace test;

constexpr std::uintptr_t kMain = 1, kDialog = 2;
constexpr Size kClient{300, 200};

class Activation : public DriverTest {
protected:
    void OpenWith(const char* launcherToken) {
        if (launcherToken != nullptr) ::setenv("XDG_ACTIVATION_TOKEN", launcherToken, 1);
        else ::unsetenv("XDG_ACTIVATION_TOKEN");
        Open({.decorations = true, .activation = true});
    }
    TopLevelInfo Window(bool active, std::uintptr_t owner = 0) {
        return Laid(kClient, driver->GetLook().Frame(), owner != 0 ? "Dialog" : "Main", active, owner);
    }
    Shell::Window& Toplevel(std::size_t i) { return *shell->Toplevels().at(i); }
};

TEST_F(Activation, LauncherTokenActivatesTheFirstWindowOnlyAndLeavesNoChildIt) {
    OpenWith("launcher-42");
    if (HasFatalFailure()) return;
    EXPECT_EQ(std::getenv("XDG_ACTIVATION_TOKEN"), nullptr) << "a program started from here would take it";
    Show(kMain, Window(true));
    ASSERT_EQ(shell->activations.size(), 1u);
    EXPECT_EQ(shell->activations[0].token, "launcher-42");
    EXPECT_EQ(shell->activations[0].surface, Toplevel(0).surface);
    EXPECT_TRUE(shell->tokens.empty()) << "a token asked for beside the launcher's";

    Show(kDialog, Window(true, kMain));
    ASSERT_EQ(shell->tokens.size(), 1u) << "the second window asks for a token of its own";
    EXPECT_TRUE(shell->tokens[0].committed);
    EXPECT_FALSE(shell->tokens[0].appId.empty());
    ASSERT_EQ(shell->activations.size(), 2u);
    EXPECT_EQ(shell->activations[1].token, "token-1");
    EXPECT_EQ(shell->activations[1].surface, Toplevel(1).surface);
}

// The launcher's token is the first window's, used or not: a compositor
// that activated that window itself leaves it unused, and a dialog later
// asks with its own input.
TEST_F(Activation, LauncherTokenUnusedByTheFirstWindowGoesWithIt) {
    OpenWith("launcher-42");
    if (HasFatalFailure()) return;
    shell->activateOnMap = true;
    Show(kMain, Window(true));
    EXPECT_TRUE(shell->activations.empty());
    compositor->PointerEnter(150, 120, Toplevel(0).surface);
    compositor->Button(0x110, true);
    const std::uint32_t latest = compositor->serial;
    Pump();
    shell->activateOnMap = false;
    Show(kDialog, Window(true, kMain));
    ASSERT_EQ(shell->tokens.size(), 1u) << "the dialog asked for no token of its own";
    EXPECT_EQ(shell->tokens[0].serial, latest);
    ASSERT_EQ(shell->activations.size(), 1u);
    EXPECT_EQ(shell->activations[0].token, "token-1");
}

TEST_F(Activation, NewDialogAsksWithTheLatestInputSerial) {
    OpenWith(nullptr);
    if (HasFatalFailure()) return;
    shell->activateOnMap = true;
    Show(kMain, Window(true));
    EXPECT_TRUE(shell->tokens.empty()) << "a window the compositor activated asked again";
    EXPECT_TRUE(shell->activations.empty());

    // A click into the main window, with the keyboard there, then a key
    // typed: its release is the latest input.
    compositor->SendKeymap();
    compositor->Enter(Toplevel(0).surface);
    compositor->PointerEnter(150, 120, Toplevel(0).surface);
    compositor->Button(0x110, true);
    compositor->Button(0x110, false);
    compositor->Key(30, true);
    compositor->Key(30, false);
    const std::uint32_t latest = compositor->serial;
    Pump();

    shell->activateOnMap = false;
    Show(kDialog, Window(true, kMain));
    ASSERT_EQ(shell->tokens.size(), 1u);
    const Shell::TokenAsk& ask = shell->tokens[0];
    EXPECT_TRUE(ask.committed);
    EXPECT_EQ(ask.serial, latest);
    EXPECT_NE(ask.seat, nullptr);
    EXPECT_EQ(ask.surface, Toplevel(0).surface) << "the surface with the keyboard is named";
    ASSERT_EQ(shell->activations.size(), 1u);
    EXPECT_EQ(shell->activations[0].token, "token-1");
    EXPECT_EQ(shell->activations[0].surface, Toplevel(1).surface);
}

TEST_F(Activation, RaiseAsksOnlyForAWindowTheCompositorHasNotActivated) {
    OpenWith(nullptr);
    if (HasFatalFailure()) return;
    // Shown without the keyboard: nothing is asked for it.
    Show(kMain, Window(false));
    ASSERT_TRUE(shell->tokens.empty());

    driver->Raise(kMain);
    Pump();
    ASSERT_EQ(shell->tokens.size(), 1u);
    ASSERT_EQ(shell->activations.size(), 1u);
    EXPECT_EQ(shell->activations[0].surface, Toplevel(0).surface);

    // The compositor activates it: a Raise has nothing to ask.
    shell->Configure(Toplevel(0), true);
    Pump();
    driver->Raise(kMain);
    Pump();
    EXPECT_EQ(shell->tokens.size(), 1u);
    EXPECT_EQ(shell->activations.size(), 1u);

    // And once it has lost the keyboard, it asks again.
    shell->Configure(Toplevel(0), false);
    Pump();
    driver->Raise(kMain);
    Pump();
    EXPECT_EQ(shell->tokens.size(), 2u);
    ASSERT_EQ(shell->activations.size(), 2u);
    EXPECT_EQ(shell->activations[1].token, "token-2");
}

}  // namespace
}  // namespace ui::display
