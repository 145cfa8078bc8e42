// Start-up and shut-down of the sockets service, the command-line seed,
// and the dialog as it opens.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include "app/ui/user/help.h"
#include "tests/scenario/program_fixture.h"

namespace {

using namespace ui;
using testing_support::Box;
using wsock::MAKEWORD;

class StartUp : public testing_support::ProgramTest {};

TEST_F(StartUp, RefusedOrUnsuitableStartUpShowsOneBoxAndNoDialog) {
    struct Case {
        const char* name;
        int refuse;
        WORD offered;
        const char* text;
        int cleanups;  // WSACleanup calls that reach the platform
    };
    const Case cases[] = {
        {"refused", 10091, MAKEWORD(1, 1), "Network subsystem is unavailable.", 0},
        {"unknown error number", 10013, MAKEWORD(1, 1), "", 0},
        {"version 2.0", 0, MAKEWORD(2, 0), "Requested WinSock version not supported!", 1},
        {"version 1.0", 0, MAKEWORD(1, 0), "Requested WinSock version not supported!", 1},
    };
    for (const auto& c : cases) {
        wsock::ScriptedBackend fresh;
        wsock::SetBackend(&fresh);
        fresh.FailStartup(c.refuse);
        fresh.OfferVersion(c.offered);
        std::vector<Box> boxes;
        bool dialogShown = false;
        Run({}, {Do([&] {
            boxes = Boxes();
            dialogShown = Lookup() != nullptr;
            Key(VK_RETURN);
        })});
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, c.text) << c.name;
        EXPECT_EQ(boxes[0].caption, "Quolt") << c.name;
        EXPECT_EQ(boxes[0].icon, display::IconMark::Exclamation) << c.name;
        EXPECT_FALSE(dialogShown) << c.name;
        EXPECT_EQ(fresh.CleanupCalls(), c.cleanups) << c.name;
        EXPECT_TRUE(fresh.Calls().empty());
        wsock::SetBackend(&backend);
    }
}

TEST_F(StartUp, OpensCentredAndExitCleansUpOnce) {
    std::string screen;
    int focus = 0;
    RECT placed{};
    Run({}, {Do([&] {
                 screen = driver.ScreenText();
                 focus = FocusId();
                 GetWindowRect(Lookup(), &placed);
                 driver.Key('X', false, false, true);  // Exit by its mnemonic
             })});
    EXPECT_EQ(focus, IDC_NAME);
    EXPECT_EQ(placed.left, (80 - 71) / 2 + 1);  // centre 40 minus half of 71
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(backend.StartupCalls(), 1);
    EXPECT_EQ(backend.CleanupCalls(), 1);
    EXPECT_TRUE(backend.Calls().empty()) << "a lookup was made";
    std::ifstream in(std::string(QUOLT_TEST_DIR) + "/scenario/screens/lookup_start.txt");
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_TRUE(screen == expected.str()) << screen;
}

TEST_F(StartUp, EveryRunInTheProcessShowsItsFirstWindowAtOnce) {
    // The first window of a run is not held back as one opening over others
    // is, whatever an earlier run of the same process showed.
    struct Case {
        const char* name;
        int refuse;  // the start-up's error box is the first window
    };
    const Case cases[] = {{"the dialog", 0}, {"an error box", 10091}};
    for (const auto& c : cases) {
        std::vector<std::string> screens;
        for (int run = 0; run < 2; ++run) {
            wsock::ScriptedBackend fresh;
            wsock::SetBackend(&fresh);
            fresh.FailStartup(c.refuse);
            Run({}, {Do([&] {
                screens.push_back(driver.ScreenText());
                Key(c.refuse != 0 ? VK_RETURN : VK_ESCAPE);
            })});
            wsock::SetBackend(&backend);
        }
        ASSERT_EQ(screens.size(), 2u) << c.name;
        EXPECT_NE(screens[0].find(c.refuse != 0 ? "OK" : "Resolve"), std::string::npos) << c.name << screens[0];
        EXPECT_EQ(screens[1], screens[0]) << c.name;
    }
}

TEST_F(StartUp, EscapeAndCloseEndTheProgram) {
    for (unsigned how : {VK_ESCAPE, VK_F4}) {
        bool ended = false;
        Run({}, {Do([&] {
                     if (how == VK_F4) driver.Key(VK_F4, false, false, true);
                     else Key(how);
                 }),
                 Do([&] { ended = true; })});
        EXPECT_FALSE(ended) << how;
    }
    EXPECT_EQ(backend.CleanupCalls(), 2);
}

TEST_F(StartUp, CommandLineSeed) {
    struct Case {
        std::vector<std::string> args;
        const char* shown;     // in the query box once the dialog opens
        const char* lookedUp;  // nullptr: no lookup
    };
    const Case cases[] = {
        {{}, "", nullptr},
        {{"files.test"}, "files.test", "files.test"},
        {{"files.test", "and", "more"}, "files.test", "files.test"},
        {{"\"two words\""}, "\"two", "\"two"},          // quotes get no treatment
        {{" \t\tlead.test"}, "lead.test", "lead.test"},  // blanks and tabs before the word are skipped
        {{"tab\tinside"}, "tab\tinside", "tab\tinside"}, // a tab is no cut
    };
    for (const auto& c : cases) {
        wsock::ScriptedBackend fresh;
        wsock::SetBackend(&fresh);
        std::string shown;
        Run(c.args, {When([&] { return c.lookedUp == nullptr || Boxes().size() == 1; },
                          [&] {
                              // The box for the name the backend does not know.
                              if (c.lookedUp != nullptr) Key(VK_RETURN);
                          }),
                     When([&] { return Boxes().empty() && Querying() == nullptr; },
                          [&] {
                              shown = Text(IDC_NAME);
                              Key(VK_ESCAPE);
                          })});
        EXPECT_EQ(shown, c.shown);
        const auto calls = fresh.Calls();
        if (c.lookedUp == nullptr) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u) << c.shown;
            EXPECT_EQ(calls[0].query, c.lookedUp);
            EXPECT_FALSE(calls[0].byAddress);
        }
        wsock::SetBackend(&backend);
    }
}

TEST_F(StartUp, SystemMenuGreysMaximizeAndSizeAndMinimizeShowsTheIcon) {
    int maxState = 0, sizeState = 0;
    std::string iconScreen;
    Run({}, {Do([&] {
                 HMENU m = GetSystemMenu(Lookup(), FALSE);
                 maxState = GetMenuState(m, SC_MAXIMIZE, MF_BYCOMMAND);
                 sizeState = GetMenuState(m, SC_SIZE, MF_BYCOMMAND);
                 driver.Key(VK_SPACE, false, false, true);
             }),
             Do([&] { driver.Type("n"); }),
             Do([&] {
                 iconScreen = driver.ScreenText();
                 Key(VK_RETURN);  // restores
             }),
             Do([&] { Key(VK_ESCAPE); })});
    EXPECT_TRUE(maxState & MF_GRAYED);
    EXPECT_TRUE(sizeState & MF_GRAYED);
    EXPECT_NE(iconScreen.find("( () )"), std::string::npos) << iconScreen;
    EXPECT_NE(iconScreen.find("Quolt"), std::string::npos);
}

TEST_F(StartUp, HelpWithoutAHelpFileSaysSo) {
    std::vector<Box> boxes;
    Run({}, {Do([&] { Key(VK_F1); }),
             WhenBoxes(1, [&] {
                 boxes = Boxes();
                 Key(VK_RETURN);
             }),
             Do([&] { Key(VK_ESCAPE); })});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Failed to launch help.");
    EXPECT_EQ(boxes[0].caption, afx::AfxGetApp()->m_pszAppName);
    EXPECT_EQ(boxes[0].icon, display::IconMark::Exclamation);
}

// A help file named by a relative path, as the program's name gives it where
// /proc cannot tell the executable's path, is never read from the current
// directory, where anyone may have put one.
TEST_F(StartUp, HelpIsNeverReadFromTheCurrentDirectory) {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::string scratch = (std::filesystem::temp_directory_path() / "quolt-help-XXXXXX").string();
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    const std::string dir = scratch;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    if (std::FILE* f = std::fopen("planted.HLP", "w")) {
        std::fputs("Planted help\n", f);
        std::fclose(f);
    }
    BOOL shown = TRUE;
    Run({}, {Do([&] { shown = WinHelpA(Lookup(), "planted.HLP", HELP_CONTEXT, 0); }),
             Do([&] { Key(VK_ESCAPE); })});
    EXPECT_EQ(chdir(here), 0);
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(shown) << "the help file in the current directory was read";
}

}  // namespace
