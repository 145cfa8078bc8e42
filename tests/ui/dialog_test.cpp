// The dialog manager, modal runs, message boxes and placement, on small
// dialogs built from test templates.
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "app/ui/user/menu.h"
#include "tests/support/message_boxes.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace ui;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr int kTwo = 3, kEdit = 10, kList = 11;

constexpr DialogItemTemplate kItems[] = {
    {"Button", "&OK", IDOK, 10, 80, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"Button", "&Two", kTwo, 60, 80, 40, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"Static", "&Label:", 0xFFFF, 10, 10, 30, 8, kChild | SS_LEFT | WS_GROUP},
    {"Edit", "", kEdit, 45, 10, 90, 12, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"ListBox", "", kList, 45, 30, 90, 24, kChild | LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
    {"Button", "Cancel", IDCANCEL, 110, 80, 40, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kSmall{900, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0, 0, 160, 100, "Test", "MS Sans Serif", 8, kItems};

// What the test dialog saw.
struct Seen {
    std::vector<int> commands;
    std::vector<std::string> changes;  // the edit's text at each EN_CHANGE
    HWND dlg = nullptr;
    bool endOnCommand = true;
};
Seen* g_seen = nullptr;

LRESULT TestProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        g_seen->dlg = dlg;
        return TRUE;
    }
    if (msg == WM_COMMAND) {
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) == EN_CHANGE) {
            g_seen->changes.push_back(WindowText(GetDlgItem(dlg, id)));
            return TRUE;
        }
        if (HIWORD(wParam) != BN_CLICKED) return TRUE;
        g_seen->commands.push_back(id);
        if (g_seen->endOnCommand && (id == IDOK || id == IDCANCEL)) EndDialog(dlg, id);
        return TRUE;
    }
    return FALSE;
}

class Dialogs : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_seen = &seen;
    }
    void TearDown() override {
        g_seen = nullptr;
        UiTest::TearDown();
    }
    HWND Item(int id) { return GetDlgItem(seen.dlg, id); }
    // The wheel turned with the pointer over a control's first row.
    void WheelOver(int id, int notches) {
        RECT r;
        GetWindowRect(Item(id), &r);
        display::InputEvent e;
        e.kind = display::InputEvent::Kind::Wheel;
        e.wheel = notches;
        e.pt = {r.left + 2, r.top + 1};
        driver.Push(e);
    }
    int Run(HWND owner = nullptr) { return static_cast<int>(DialogBoxIndirectParam(kSmall, owner, TestProc, 0)); }
    Seen seen;
};

TEST_F(Dialogs, TabOrderAndTheDefaultButtonFollowingTheFocus) {
    std::vector<int> focusOrder;
    std::vector<bool> okIsDefault;
    auto note = [&] {
        focusOrder.push_back(GetDlgCtrlID(GetFocus()));
        okIsDefault.push_back((GetWindowLongPtr(Item(IDOK), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    };
    Script({[&] { note(); driver.Key(VK_TAB); },
            [&] { note(); driver.Key(VK_TAB); },
            [&] { note(); driver.Key(VK_TAB); },
            [&] { note(); driver.Key(VK_TAB); },
            [&] { note(); driver.Key(VK_TAB); },
            [&] { note(); driver.Key(VK_TAB, true); },
            [&] { note(); driver.Key(VK_ESCAPE); }});
    EXPECT_EQ(Run(), IDCANCEL);
    // The first tab stop is OK; Tab walks template order and wraps; Shift+Tab goes back.
    EXPECT_EQ(focusOrder, (std::vector<int>{IDOK, kTwo, kEdit, kList, IDCANCEL, IDOK, IDCANCEL}));
    // OK is default except while another push button has the focus.
    EXPECT_EQ(okIsDefault, (std::vector<bool>{true, false, true, true, false, true, false}));
}

TEST_F(Dialogs, EnterEscapeAndMnemonics) {
    struct Case {
        const char* name;
        std::function<void(testing_support::UiTest*, display::HeadlessDriver&, Seen&)> keys;
        std::vector<int> commands;
        int focusAfter;
    };
    const Case cases[] = {
        {"Enter in the edit presses the default button",
         [](auto*, auto& d, Seen& s) { SetFocus(GetDlgItem(s.dlg, kEdit)); d.Key(VK_RETURN); }, {IDOK}, kEdit},
        {"Enter on a push button presses that button",
         [](auto*, auto& d, Seen& s) { SetFocus(GetDlgItem(s.dlg, kTwo)); d.Key(VK_RETURN); }, {kTwo}, kTwo},
        {"Esc sends IDCANCEL", [](auto*, auto& d, Seen&) { d.Key(VK_ESCAPE); }, {IDCANCEL}, IDOK},
        {"Alt+T presses Two", [](auto*, auto& d, Seen&) { d.Key('T', false, false, true); }, {kTwo}, kTwo},
        {"a letter alone outside an edit is a mnemonic",
         [](auto*, auto& d, Seen&) { d.Type("t"); }, {kTwo}, kTwo},
        {"a letter in the edit is typed, not a mnemonic",
         [](auto*, auto& d, Seen& s) { SetFocus(GetDlgItem(s.dlg, kEdit)); d.Type("t"); }, {}, kEdit},
        {"a static's mnemonic moves to the control after it",
         [](auto*, auto& d, Seen&) { d.Type("l"); }, {}, kEdit},
        {"a letter in a list is the list's, not a mnemonic",
         [](auto*, auto& d, Seen& s) { SetFocus(GetDlgItem(s.dlg, kList)); d.Type("tx"); }, {}, kList},
        {"Alt+T from a list presses Two",
         [](auto*, auto& d, Seen& s) { SetFocus(GetDlgItem(s.dlg, kList)); d.Key('T', false, false, true); }, {kTwo},
         kTwo},
    };
    for (const auto& c : cases) {
        seen = Seen{};
        seen.endOnCommand = false;
        int focus = 0;
        Script({[&] { c.keys(this, driver, seen); },
                [&] {
                    focus = GetDlgCtrlID(GetFocus());
                    seen.endOnCommand = true;
                    EndDialog(seen.dlg, 0);
                }});
        Run();
        EXPECT_EQ(seen.commands, c.commands) << c.name;
        EXPECT_EQ(focus, c.focusAfter) << c.name;
    }
}

TEST_F(Dialogs, ModalRunDisablesItsOwnerAndStillDispatchesItsMessages) {
    RegisterWindowClass("TestOwner", [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER + 7) {
            SetWindowLongPtr(h, GWLP_USERDATA, GetWindowLongPtr(h, GWLP_USERDATA) + 1);
            return 0;
        }
        return DefWindowProc(h, m, w, l);
    });
    const HWND owner = CreateWindowEx(0, "TestOwner", "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 70, 20,
                                      nullptr, 0, nullptr);
    bool ownerEnabledDuring = true;
    Script({[&] {
                ownerEnabledDuring = IsWindowEnabled(owner);
                PostMessage(owner, WM_USER + 7, 0, 0);
                // A click on the disabled owner reaches nothing.
                driver.Click({2, 2});
            },
            [&] { driver.Key(VK_ESCAPE); }});
    EXPECT_EQ(Run(owner), IDCANCEL);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_EQ(GetWindowLongPtr(owner, GWLP_USERDATA), 1) << "the posted message was not dispatched";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_FALSE(IsWindow(seen.dlg));
    DestroyWindow(owner);
}

TEST_F(Dialogs, MessageBoxShowsTextCaptionIconAndClosesOnPendingQuit) {
    std::string text, caption;
    bool infoIcon = false;
    Script({[&] {
        for (const auto& box : testing_support::ShownBoxes()) {
            text = box.text;
            caption = box.caption;
        }
        infoIcon = driver.ScreenText().find("(i)") != std::string::npos;
        driver.Key(VK_ESCAPE);
    }});
    EXPECT_EQ(MessageBoxA(nullptr, "Host not found.", "Quolt", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(text, "Host not found.");
    EXPECT_EQ(caption, "Quolt");
    EXPECT_TRUE(infoIcon);

    // With a quit request pending the box closes at once and the quit stays.
    bool shown = false;
    WhenIdle([&] { shown = true; });
    PostQuitMessage(4);
    EXPECT_EQ(MessageBoxA(nullptr, "gone", "Quolt", MB_ICONEXCLAMATION), 0);
    EXPECT_FALSE(shown);
    MSG m;
    EXPECT_FALSE(GetMessage(&m));
    EXPECT_EQ(m.wParam, 4u);
}

TEST_F(Dialogs, CentringOverTheOwnerAndBackInsideTheWorkArea) {
    RegisterWindowClass("TestOwner2", DefWindowProc);
    struct Case {
        RECT owner;
        int expectLeft, expectTop;
    };
    // The small dialog is 56 by 15 cells with its frame, on an 80 by 24 screen.
    const Case cases[] = {
        {{10, 5, 60, 15}, 35 - 28, 10 - 7},   // over the owner's centre
        {{60, 16, 80, 24}, 80 - 56, 24 - 15}, // pushed back from the right and bottom edges
        {{0, 0, 6, 4}, 0, 0},                 // pushed back from the left and top edges
    };
    for (const auto& c : cases) {
        const HWND owner = CreateWindowEx(0, "TestOwner2", "", WS_POPUP | WS_VISIBLE, c.owner.left, c.owner.top,
                                          c.owner.Width(), c.owner.Height(), nullptr, 0, nullptr);
        RECT placed{};
        Script({[&] {
            GetWindowRect(seen.dlg, &placed);
            driver.Key(VK_ESCAPE);
        }});
        Run(owner);
        EXPECT_EQ(placed.Width(), 56);
        EXPECT_EQ(placed.left, c.expectLeft) << c.owner.left;
        EXPECT_EQ(placed.top, c.expectTop) << c.owner.top;
        DestroyWindow(owner);
    }
    // Larger than the work area: the left and top edges win.
    driver.ResizeScreen(40, 10);
    RECT placed{};
    Script({[&] {}, [&] {
                GetWindowRect(seen.dlg, &placed);
                driver.Key(VK_ESCAPE);
            }});
    Run();
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
}

// Where the compositor places top-level windows, the layer neither centres
// a dialog over its owner nor puts a window back inside a smaller screen: the
// driver is told the owner, and the compositor does the rest.
TEST_F(Dialogs, WhereTheCompositorPlacesTheLayerLeavesPlacementAloneAndNamesTheOwner) {
    RegisterWindowClass("TestOwner3", DefWindowProc);
    struct Case {
        display::Placement who;
        int centredLeft, centredTop;  // over an owner at (10, 5, 60, 15)
        int afterLeft, afterTop;      // moved to (30, 12), then the screen shrinks to 40 by 10
    };
    const Case cases[] = {
        {display::Placement::Program, 35 - 28, 10 - 7, 0, 0},
        {display::Placement::Compositor, 10, 5, 30, 12},  // where the template put it (from the owner), and moved
    };
    for (const auto& c : cases) {
        driver.SetPlacement(c.who);
        driver.ResizeScreen(80, 24);
        const HWND owner = CreateWindowEx(0, "TestOwner3", "", WS_POPUP | WS_VISIBLE, 10, 5, 50, 10, nullptr, 0,
                                          nullptr);
        RECT centred{}, after{};
        std::uintptr_t toldOwner = 0;
        Script({[&] {
                    GetWindowRect(seen.dlg, &centred);
                    const auto* told = driver.Told(reinterpret_cast<std::uintptr_t>(seen.dlg));
                    ASSERT_NE(told, nullptr);
                    toldOwner = told->owner;
                    MoveWindow(seen.dlg, 30, 12, centred.Width(), centred.Height(), TRUE);
                    driver.ResizeScreen(40, 10);
                },
                [&] {
                    GetWindowRect(seen.dlg, &after);
                    driver.Key(VK_ESCAPE);
                }});
        Run(owner);
        const bool compositor = c.who == display::Placement::Compositor;
        EXPECT_EQ(centred.left, c.centredLeft) << compositor;
        EXPECT_EQ(centred.top, c.centredTop) << compositor;
        EXPECT_EQ(toldOwner, reinterpret_cast<std::uintptr_t>(owner)) << compositor;
        EXPECT_EQ(after.left, c.afterLeft) << compositor;
        EXPECT_EQ(after.top, c.afterTop) << compositor;
        DestroyWindow(owner);
    }
}

TEST_F(Dialogs, EditChangesListOrderAndTextLimits) {
    std::vector<std::string> items;
    std::string cut;
    Script({[&] {
        const HWND edit = Item(kEdit), list = Item(kList);
        SetWindowText(edit, "set by the program");
        SetWindowText(edit, "set by the program");
        for (const char* s : {"9.9.9.9", "10.0.0.1", "beta", "Alpha", "alpha", "10.0.0.10"})
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            char buf[64];
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            items.emplace_back(buf);
        }
        // "é" is two bytes: a limit of 3 (two bytes and the terminator) keeps only "a".
        SetWindowText(edit, "a\xc3\xa9z");
        char buf[3];
        GetWindowText(edit, buf, sizeof buf);
        cut = buf;
        driver.Key(VK_ESCAPE);
    }});
    Run();
    EXPECT_EQ(seen.changes, (std::vector<std::string>{"set by the program", "set by the program", "a\xc3\xa9z"}));
    EXPECT_EQ(items, (std::vector<std::string>{"10.0.0.1", "10.0.0.10", "9.9.9.9", "Alpha", "alpha", "beta"}));
    EXPECT_EQ(cut, "a");
}

TEST_F(Dialogs, TypingPastingAndAnyBytesLeaveTheEditValid) {
    std::string text, screen, bigText;
    Script({[&] {
                SetFocus(Item(kEdit));
                driver.Type("h\xc3\xa9llo");
                driver.Key(VK_LEFT);
                driver.Key(VK_LEFT, true);
                driver.Key(VK_BACK);  // removes the selected "l"
                driver.Key(VK_HOME);
                driver.Key(VK_DELETE);
                display::InputEvent paste;
                paste.kind = display::InputEvent::Kind::Paste;
                paste.text = "\x1b[31m\x01\xff";
                driver.Push(paste);
            },
            [&] {
                text = WindowText(Item(kEdit));
                screen = driver.ScreenText();
                // A 100 KB paste is cut at the edit's limit, on a character boundary.
                display::InputEvent big;
                big.kind = display::InputEvent::Kind::Paste;
                for (int i = 0; i < 50000; ++i) big.text += "\xc3\xa9";
                SendMessage(Item(kEdit), EM_SETSEL, 0, -1);
                driver.Push(big);
            },
            [&] {
                bigText = WindowText(Item(kEdit));
                driver.Key(VK_ESCAPE);
            }});
    Run();
    EXPECT_EQ(text, "\x1b[31m\x01\xff\xc3\xa9lo");
    EXPECT_EQ(bigText.size(), 32766u);  // the limit, less the half character it would cut
    EXPECT_EQ(bigText.substr(bigText.size() - 2), "\xc3\xa9");
    EXPECT_NE(screen.find("[\\x1B[31m\\x01\\xFF"), std::string::npos) << screen;
    EXPECT_EQ(screen.find('\x1b'), std::string::npos) << "a raw escape reached the screen";
}

TEST_F(Dialogs, TextTakesTheColumnsTheTerminalGivesIt) {
    std::optional<display::Point> empty, accented, typed;
    std::string screen;
    const std::string rocket = "\xf0\x9f\x9a\x80";  // wide, as wcwidth has it
    Script({[&] {
                SetFocus(Item(kEdit));
                std::string rockets;
                for (int i = 0; i < 22; ++i) rockets += rocket;
                SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rockets.c_str()));
            },
            [&] {
                empty = driver.Caret();
                driver.Type("e\xcc\x81\xcc\x82\xcc\x83");  // e and three combining accents
            },
            [&] {
                accented = driver.Caret();
                driver.Type("x");
            },
            [&] {
                typed = driver.Caret();
                screen = driver.ScreenText();
                driver.Key(VK_ESCAPE);
            }});
    Run();
    ASSERT_TRUE(empty && accented && typed);
    EXPECT_EQ(accented->x, empty->x + 1);
    EXPECT_EQ(typed->x, empty->x + 2);
    EXPECT_NE(screen.find("[e\xcc\x81\xcc\x82\xcc\x83x"), std::string::npos) << screen;
    // 14 of the 22 fill the 28 columns inside the list box; its border stays.
    std::string fourteen;
    for (int i = 0; i < 14; ++i) fourteen += rocket;
    EXPECT_NE(screen.find("\xe2\x94\x82" + fourteen + "\xe2\x94\x82"), std::string::npos) << screen;
}

// A frame that activation changes is painted again side by side; painted so,
// all in the state it shows, it is known as shown, and activation that goes
// and comes back before the next paint paints it no more.
TEST_F(Dialogs, FramePaintedBySidesIsKnownAsShown) {
    int before = 0, sides = 0, again = -1;
    Script({[&] {
                before = driver.Paints();
                SetActiveWindow(nullptr);
            },
            [&] {
                sides = driver.Paints() - before;
                SetActiveWindow(seen.dlg);
                SetActiveWindow(nullptr);
                before = driver.Paints();
            },
            [&] {
                again = driver.Paints() - before;
                SetActiveWindow(seen.dlg);
                EndDialog(seen.dlg, IDOK);
            }});
    EXPECT_EQ(DialogBoxIndirectParam(kSmall, nullptr, TestProc, 0), IDOK);
    EXPECT_EQ(sides, 4);
    EXPECT_EQ(again, 0);
}

TEST_F(Dialogs, SystemMenuGreysByCommandAndMinimizeWorks) {
    constexpr DialogTemplate minimizable{901, kSmall.style | WS_MINIMIZEBOX, 0, 0, 160, 100, "Test",
                                         "MS Sans Serif", 8, kItems};
    int maxState = 0, sizeState = 0, minState = 0, closeState = 0;
    bool iconic = false;
    std::string menuScreen;
    Script({[&] {
                HMENU m = GetSystemMenu(seen.dlg, FALSE);
                EnableMenuItem(m, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
                maxState = GetMenuState(m, SC_MAXIMIZE, MF_BYCOMMAND);
                sizeState = GetMenuState(m, SC_SIZE, MF_BYCOMMAND);
                minState = GetMenuState(m, SC_MINIMIZE, MF_BYCOMMAND);
                closeState = GetMenuState(m, SC_CLOSE, MF_BYCOMMAND);
                driver.Key(VK_SPACE, false, false, true);  // Alt+Space opens the menu
            },
            WhenShown("Close", [&] {
                menuScreen = driver.ScreenText();
                driver.Type("n");  // Mi&nimize
            }),
            [&] {
                iconic = IsIconic(seen.dlg);
                driver.Key(VK_RETURN);  // restores the icon
            },
            [&] { driver.Key(VK_F4, false, false, true); }});  // Alt+F4 is Close
    EXPECT_EQ(DialogBoxIndirectParam(minimizable, nullptr, TestProc, 0), IDCANCEL);
    EXPECT_EQ(maxState & MF_GRAYED, int(MF_GRAYED));
    EXPECT_EQ(sizeState & MF_GRAYED, int(MF_GRAYED));
    EXPECT_EQ(minState & MF_GRAYED, 0);
    EXPECT_EQ(closeState & MF_GRAYED, 0);
    EXPECT_NE(menuScreen.find("Minimize"), std::string::npos) << menuScreen;
    EXPECT_TRUE(iconic);
}

// The system menu's Move: arrows move the window by the look's step, Esc
// puts it back, Enter keeps it, and no key pushes it off the screen.
TEST_F(Dialogs, SystemMenuMoveWithTheKeyboard) {
    RECT start{}, moved{}, back{}, pushed{}, kept{};
    bool keysReachedTheDialog = false;
    auto rect = [&](RECT& r) { GetWindowRect(seen.dlg, &r); };
    auto chooseMove = [&] { driver.Key(VK_SPACE, false, false, true); };
    Script({[&] {
                rect(start);
                chooseMove();
            },
            WhenShown("Close", [&] { driver.Type("m"); }),
            [&] {
                driver.Key(VK_LEFT);
                driver.Key(VK_LEFT);
                driver.Key(VK_UP);
            },
            [&] {
                rect(moved);
                driver.Key(VK_ESCAPE);
            },
            [&] {
                rect(back);
                keysReachedTheDialog = IsWindow(seen.dlg);  // Esc ended the move, not the dialog
                chooseMove();
            },
            WhenShown("Close", [&] { driver.Type("m"); }),
            [&] {
                for (int i = 0; i < 200; ++i) {
                    driver.Key(VK_RIGHT);
                    driver.Key(VK_DOWN);
                }
            },
            [&] {
                rect(pushed);
                driver.Key(VK_RETURN);
            },
            [&] {
                rect(kept);
                driver.Key(VK_F4, false, false, true);
            }});
    EXPECT_EQ(Run(), IDCANCEL);
    const RECT screen = ui::WorkArea();
    EXPECT_EQ(moved, start.Offset(-2, -1));
    EXPECT_EQ(back, start);
    EXPECT_TRUE(keysReachedTheDialog);
    EXPECT_EQ(pushed.right, screen.right);
    EXPECT_EQ(pushed.bottom, screen.bottom);
    EXPECT_EQ(kept, pushed);
}

// Where the compositor places windows, Move is greyed: its mnemonic leaves
// the menu open, and a move asked for all the same returns at once, leaving
// the keys to the dialog and the window where it was.
TEST_F(Dialogs, SystemMenuMoveIsGreyedWhereTheCompositorPlaces) {
    for (const auto who : {display::Placement::Program, display::Placement::Compositor}) {
        const bool compositor = who == display::Placement::Compositor;
        driver.SetPlacement(who);
        RECT start{}, after{};
        int moveState = 0;
        bool menuStayed = false;
        Script({[&] {
                    GetWindowRect(seen.dlg, &start);
                    moveState = GetMenuState(GetSystemMenu(seen.dlg, FALSE), SC_MOVE, MF_BYCOMMAND);
                    driver.Key(VK_SPACE, false, false, true);
                },
                WhenShown("Close", [&] { driver.Type("m"); }),
                [&] {
                    menuStayed = driver.ScreenText().find("Close") != std::string::npos;
                    if (menuStayed) driver.Key(VK_ESCAPE);  // closes the menu only
                },
                [&] {
                    // Where it is refused, this returns before the keys below.
                    if (menuStayed) SendMessage(seen.dlg, WM_SYSCOMMAND, SC_MOVE, 0);
                    driver.Key(VK_LEFT);
                    if (!menuStayed) driver.Key(VK_RETURN);  // ends the move
                },
                [&] {
                    GetWindowRect(seen.dlg, &after);
                    driver.Key(VK_F4, false, false, true);
                }});
        EXPECT_EQ(Run(), IDCANCEL) << compositor;
        EXPECT_EQ((moveState & MF_GRAYED) != 0, compositor);
        EXPECT_EQ(menuStayed, compositor);
        EXPECT_EQ(after, compositor ? start : start.Offset(-1, 0)) << compositor;  // one step left
        EXPECT_FALSE(driver.TimedOut()) << compositor;
    }
    driver.SetPlacement(display::Placement::Program);
}

TEST_F(Dialogs, ListBoxKeysScrollingAndTheMouse) {
    std::vector<int> selections;
    int top = -1, caret = -1;
    std::string screen;
    auto sel = [&] { selections.push_back(static_cast<int>(SendMessage(Item(kList), LB_GETCURSEL, 0, 0))); };
    auto centre = [&](int id, int dx) {
        RECT r;
        GetWindowRect(Item(id), &r);
        return display::Point{r.left + dx, r.top + (r.Height() - 1) / 2};
    };
    Script({[&] {
                for (int i = 0; i < 10; ++i) {
                    const std::string item = "item " + std::to_string(i);
                    SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
                }
                SetFocus(Item(kList));
                driver.Key(VK_DOWN);
                driver.Key(VK_DOWN);
            },
            [&] {
                sel();
                driver.Key(VK_NEXT);  // a page is the rows shown less one
            },
            [&] {
                sel();
                driver.Key(VK_END);
            },
            [&] {
                sel();
                top = static_cast<int>(SendMessage(Item(kList), LB_GETTOPINDEX, 0, 0));
                screen = driver.ScreenText();
                RECT r;
                GetWindowRect(Item(kList), &r);
                driver.Click({r.left + 3, r.top});  // the first row shown
            },
            [&] {
                sel();
                SetWindowText(Item(kEdit), "abcdef");
                driver.Click(centre(kEdit, 4));  // after "abc": the field's bracket, then 3 characters
            },
            [&] {
                DWORD start = 0;
                SendMessage(Item(kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
                caret = static_cast<int>(start);
                driver.Click(centre(kTwo, 3));
            },
            [&] { driver.Key(VK_ESCAPE); }});
    seen.endOnCommand = true;
    Run();
    EXPECT_EQ(selections, (std::vector<int>{1, 3, 9, 7}));
    EXPECT_EQ(top, 7);
    EXPECT_NE(screen.find("\u25B2"), std::string::npos) << "no mark for the items above";
    EXPECT_EQ(caret, 3);
    EXPECT_EQ(seen.commands, (std::vector<int>{kTwo, IDCANCEL}));
}

// A click on a scroll mark scrolls the list a row, wherever the driver drew
// the mark; a click between the marks neither scrolls nor selects.
TEST_F(Dialogs, ClicksOnTheScrollMarksScrollWhereTheyAreDrawn) {
    // The screen cell holding a mark, found as drawn.
    auto mark = [&](const char* glyph) {
        const auto& g = driver.Grid();
        for (int y = 0; y < g.Rows(); ++y)
            for (int x = 0; x < g.Cols(); ++x)
                if (g.At(x, y).Text() == glyph) return display::Point{x, y};
        ADD_FAILURE() << glyph << " is not on the screen";
        return display::Point{-1, -1};
    };
    const char* kDown = "\u25BC";
    const char* kUp = "\u25B2";
    const struct {
        const char* glyph;  // the mark clicked, or "" for the bar between them
        int top;            // the first row shown after the click
    } steps[] = {{kDown, 1}, {kDown, 2}, {kUp, 1}, {"", 1}};
    std::vector<int> tops, selections;
    auto record = [&] {
        tops.push_back(static_cast<int>(SendMessage(Item(kList), LB_GETTOPINDEX, 0, 0)));
        selections.push_back(static_cast<int>(SendMessage(Item(kList), LB_GETCURSEL, 0, 0)));
    };
    std::vector<Step> script;
    script.push_back([&] {
        for (int i = 0; i < 10; ++i) {
            const std::string item = "item " + std::to_string(i);
            SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
    });
    for (std::size_t i = 0; i < std::size(steps); ++i)
        script.push_back([&, i] {
            if (i > 0) record();
            display::Point at;
            if (*steps[i].glyph != '\0') {
                at = mark(steps[i].glyph);
            } else {
                // The column of the marks, a row below the upper one.
                at = mark(kUp);
                at.y += 1;
            }
            driver.Click(at);
        });
    script.push_back([&] {
        record();
        driver.Key(VK_ESCAPE);
    });
    Script(script);
    Run();
    std::vector<int> expected;
    for (const auto& step : steps) expected.push_back(step.top);
    EXPECT_EQ(tops, expected);
    EXPECT_EQ(selections, std::vector<int>(std::size(steps), LB_ERR)) << "a click on the bar selected a row";
}

// Keys that arrive together are all handled before the screen is painted,
// once: the edit paints one time for three letters.
WNDPROC g_editProc = nullptr;
int g_editPaints = 0;
LRESULT CountingEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) ++g_editPaints;
    return g_editProc(hwnd, msg, wParam, lParam);
}

TEST_F(Dialogs, KeysThatArriveTogetherPaintOnce) {
    int paints = -1;
    std::string text;
    Script({[&] {
                g_editProc = SetWindowProc(Item(kEdit), CountingEditProc);
                SetFocus(Item(kEdit));
            },
            [&] {
                g_editPaints = 0;
                driver.Type("abc");
            },
            [&] {
                paints = g_editPaints;
                text = WindowText(Item(kEdit));
                driver.Key(VK_ESCAPE);
            }});
    Run();
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(paints, 1);
}

// A character typed in a list selects the next item starting with it, in
// either case, going round; one that starts no item leaves the selection.
TEST_F(Dialogs, TypedCharactersSelectTheNextItemStartingWithThem) {
    const char* typed[] = {"t", "t", "T", "t", "a", "B", "z", "\xc3\xa9", "1"};
    std::vector<std::string> selected;  // the selected item after each character
    std::vector<Step> steps{[&] {
        for (const char* item : {"Tango", "alpha", "tea", "Two", "beta", "\xc3\xa9t\xc3\xa9", "10.0.0.1"})
            SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SetFocus(Item(kList));
        driver.Type(typed[0]);
    }};
    for (std::size_t i = 1; i <= std::size(typed); ++i)
        steps.push_back([&, i] {
            const int at = static_cast<int>(SendMessage(Item(kList), LB_GETCURSEL, 0, 0));
            char text[64] = "(none)";
            if (at >= 0) SendMessage(Item(kList), LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
            selected.emplace_back(text);
            if (i < std::size(typed)) driver.Type(typed[i]);
            else driver.Key(VK_ESCAPE);
        });
    Script(std::move(steps));
    Run();
    EXPECT_EQ(selected, (std::vector<std::string>{"Tango", "tea", "Two", "Tango", "alpha", "beta", "beta",
                                                  "\xc3\xa9t\xc3\xa9", "10.0.0.1"}));
    EXPECT_EQ(seen.commands, (std::vector<int>{IDCANCEL}));
}

// Every moving key on an empty list selects nothing and scrolls nothing.
TEST_F(Dialogs, MovingKeysInAnEmptyListDoNothing) {
    const unsigned keys[] = {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
    std::vector<std::pair<int, int>> after;  // selection and top index after each key
    std::vector<Step> steps{[&] {
        SetFocus(Item(kList));
        driver.Key(keys[0]);
    }};
    for (std::size_t i = 1; i <= std::size(keys); ++i)
        steps.push_back([&, i] {
            after.emplace_back(static_cast<int>(SendMessage(Item(kList), LB_GETCURSEL, 0, 0)),
                               static_cast<int>(SendMessage(Item(kList), LB_GETTOPINDEX, 0, 0)));
            driver.Key(i < std::size(keys) ? keys[i] : VK_ESCAPE);
        });
    Script(std::move(steps));
    Run();
    EXPECT_EQ(after, (std::vector<std::pair<int, int>>(std::size(keys), {-1, 0})));
    EXPECT_EQ(seen.commands, (std::vector<int>{IDCANCEL}));
}

// The wheel scrolls the list under the pointer though the focus is elsewhere;
// Ctrl+C and Ctrl+Insert copy the selected item.
TEST_F(Dialogs, ListBoxWheelAndCopy) {
    std::vector<int> tops;
    std::vector<std::string> copied;
    auto wheel = [&](int notches) { WheelOver(kList, notches); };
    auto top = [&] { tops.push_back(static_cast<int>(SendMessage(Item(kList), LB_GETTOPINDEX, 0, 0))); };
    Script({[&] {
                for (int i = 0; i < 10; ++i) {
                    const std::string item = "item " + std::to_string(i);
                    SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
                }
                SetFocus(Item(kEdit));
                wheel(-1);  // towards the user: down the list
            },
            [&] {
                top();
                wheel(1);
            },
            [&] {
                top();
                SetFocus(Item(kList));
                driver.Key(VK_DOWN);
                driver.Key(VK_DOWN);
                driver.Key('C', false, true);
            },
            [&] {
                copied.push_back(driver.ClipboardText());
                driver.Key(VK_DOWN);
                driver.Key(VK_INSERT, false, true);
            },
            [&] {
                copied.push_back(driver.ClipboardText());
                driver.Key(VK_ESCAPE);
            }});
    Run();
    EXPECT_EQ(tops, (std::vector<int>{3, 0}));
    EXPECT_EQ(copied, (std::vector<std::string>{"item 1", "item 2"}));
}

// A list that takes the focus with nothing selected still shows where the
// keyboard is: its first row is marked; once an item is selected, the
// selection shows it instead.
TEST_F(Dialogs, FocusedListWithoutSelectionIsMarked) {
    std::vector<std::uint8_t> firstRow;  // attributes of the first row's first cell, per step
    auto mark = [&] {
        RECT r;
        GetWindowRect(Item(kList), &r);
        firstRow.push_back(driver.Grid().At(r.left + 1, r.top).attr);
    };
    Script({[&] {
                SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("only"));
                SetFocus(Item(kEdit));
            },
            [&] {
                mark();
                SetFocus(Item(kList));
            },
            [&] {
                mark();
                driver.Key(VK_DOWN);
            },
            [&] {
                mark();
                driver.Key(VK_ESCAPE);
            }});
    Run();
    constexpr std::uint8_t kMarked = display::kUnderline | display::kBold;
    ASSERT_EQ(firstRow.size(), 3u);
    EXPECT_EQ(firstRow[0] & kMarked, 0) << "unfocused";
    EXPECT_EQ(firstRow[1] & kMarked, kMarked) << "focused, nothing selected";
    EXPECT_EQ(firstRow[2] & display::kReverse, display::kReverse) << "focused and selected";
}

// The focus mark shows the real selection or nothing: a wheel that scrolls
// the selection (or, with none, the first item) out of view leaves no mark
// on the rows that came instead, and the keys go on from the selection.
TEST_F(Dialogs, WheelNeverMovesTheFocusMark) {
    std::vector<std::string> rows;  // per step, a letter per row: R selected, M marked, . neither
    auto look = [&] {
        RECT r;
        GetWindowRect(Item(kList), &r);
        std::string row;
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint8_t a = driver.Grid().At(r.left + 1, y).attr;
            row += (a & display::kReverse) != 0 ? 'R'
                    : (a & (display::kUnderline | display::kBold)) == (display::kUnderline | display::kBold) ? 'M'
                                                                                                             : '.';
        }
        rows.push_back(row);
    };
    auto wheel = [&](int notches) { WheelOver(kList, notches); };
    int selected = -2;
    Script({[&] {
                for (int i = 0; i < 10; ++i) {
                    const std::string item = "item " + std::to_string(i);
                    SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
                }
                SetFocus(Item(kList));
            },
            [&] {
                look();  // nothing selected: the first item marked
                wheel(-1);
            },
            [&] {
                look();  // the first item scrolled away: no mark
                wheel(1);
            },
            [&] {
                driver.Key(VK_DOWN);
                driver.Key(VK_DOWN);
            },
            [&] {
                look();  // item 1 selected
                wheel(-1);
            },
            [&] {
                look();  // item 1 scrolled away: no mark, no selection shown
                driver.Key(VK_DOWN);
            },
            [&] {
                look();  // item 2, scrolled back into view
                selected = static_cast<int>(SendMessage(Item(kList), LB_GETCURSEL, 0, 0));
                driver.Key(VK_ESCAPE);
            }});
    Run();
    EXPECT_EQ(rows, (std::vector<std::string>{"M..", "...", ".R.", "...", "R.."}));
    EXPECT_EQ(selected, 2);
}

TEST_F(Dialogs, DestroyedWindowsAndDoubleEndsAreSafe) {
    RegisterWindowClass("SelfDestroying", [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER) {
            DestroyWindow(h);  // inside its own handler
            return 0;
        }
        return DefWindowProc(h, m, w, l);
    });
    const HWND doomed = CreateWindowEx(0, "SelfDestroying", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0, nullptr);
    Script({[&] {
                PostMessage(doomed, WM_USER, 0, 0);
                PostMessage(doomed, WM_USER, 0, 0);  // for a window gone by then: dropped
                EndDialog(seen.dlg, 7);
                EndDialog(seen.dlg, 7);
            }});
    seen.endOnCommand = false;
    EXPECT_EQ(Run(), 7);
    EXPECT_FALSE(IsWindow(doomed));
    EXPECT_FALSE(EndDialog(seen.dlg, 1)) << "ending a dialog that no longer runs";
}

}  // namespace
