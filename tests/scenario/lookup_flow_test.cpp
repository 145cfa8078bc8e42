// Resolve: forward and reverse lookups, answers and errors, Cancel, and the
// result controls kept honest.
#include <cstring>

#include "net/winsock/lookup_workers.h"
#include "tests/scenario/program_fixture.h"

namespace {

using namespace ui;
using testing_support::Box;
using wsock::MakeAnswer;
using wsock::MakeError;

class LookupFlow : public testing_support::ProgramTest {
protected:
    // Replaces the query text and presses Resolve with Enter.
    void Query(const std::string& text) {
        SetWindowText(GetDlgItem(Lookup(), IDC_NAME), text.c_str());
        SetFocus(GetDlgItem(Lookup(), IDC_NAME));
        Key(VK_RETURN);
    }
    static bool Settled() { return Querying() == nullptr && Boxes().empty(); }
    static std::pair<DWORD, DWORD> Selection() {
        DWORD start = 0, end = 0;
        SendMessage(GetDlgItem(Lookup(), IDC_NAME), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                    reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
};

TEST_F(LookupFlow, AnswerFillsResultsSortedAndSelectsTheQuery) {
    backend.SetAnswer("www.quolt.test",
                      MakeAnswer("www.quolt.test", {"zeta.quolt.test", "alpha.quolt.test"},
                                 {"9.9.9.9", "192.168.7.1", "10.0.0.1"}));
    std::string official;
    std::vector<std::string> aliases, addresses;
    int focus = 0;
    std::pair<DWORD, DWORD> selection;
    std::string afterFirstKey, afterSecondKey;
    std::vector<std::string> aliasesAfterKey;
    Run({}, {Do([&] { Query("www.quolt.test"); }),
             When(Settled,
                  [&] {
                      official = Text(IDC_OFFICIAL_NAME);
                      aliases = Items(IDC_ALIASES);
                      addresses = Items(IDC_ADDRESSES);
                      focus = FocusId();
                      selection = Selection();
                      Type("x");  // replaces the selected query and empties the results
                  }),
             Do([&] {
                 afterFirstKey = Text(IDC_NAME);
                 aliasesAfterKey = Items(IDC_ALIASES);
                 official = official + "|" + Text(IDC_OFFICIAL_NAME);
                 Type("y");
             }),
             Do([&] {
                 afterSecondKey = Text(IDC_NAME);
                 Key(VK_ESCAPE);
             })});
    EXPECT_EQ(official, "www.quolt.test|");
    EXPECT_EQ(aliases, (std::vector<std::string>{"alpha.quolt.test", "zeta.quolt.test"}));
    EXPECT_EQ(addresses, (std::vector<std::string>{"10.0.0.1", "192.168.7.1", "9.9.9.9"}));
    EXPECT_EQ(focus, IDC_NAME);
    EXPECT_EQ(selection, (std::pair<DWORD, DWORD>{0, 14}));
    EXPECT_EQ(afterFirstKey, "x");
    EXPECT_TRUE(aliasesAfterKey.empty());
    EXPECT_EQ(afterSecondKey, "xy");
}

TEST_F(LookupFlow, WhatIsLookedUpAndHow) {
    struct Case {
        std::string typed;
        std::string shown;  // the query box after Resolve
        bool byAddress;
        std::string query;  // the name, or the 4 address bytes
    };
    const std::string longName(150, 'n');
    // The 99th byte falls inside an accent's two: the cut keeps the e whole, accent and all, or not at all.
    const std::string accentAtCut = std::string(97, 'n') + "e\xcc\x81" + "tail.test";
    const Case cases[] = {
        {" \t name.test \t\r\n", "name.test", false, "name.test"},
        {"inner blank.test", "inner blank.test", false, "inner blank.test"},
        {longName, longName.substr(0, 99), false, longName.substr(0, 99)},
        {accentAtCut, accentAtCut.substr(0, 97), false, accentAtCut.substr(0, 97)},
        {"10.1.2.3", "10.1.2.3", true, std::string("\x0a\x01\x02\x03", 4)},
        {"127.1", "127.1", true, std::string("\x7f\x00\x00\x01", 4)},
        {"255.255.255.255", "255.255.255.255", false, "255.255.255.255"},  // all ones is no address
        {"", "", false, "this-machine.test"},  // the empty name: this machine's own
        {"\xc3\xa9t\xc3\xa9.test", "\xc3\xa9t\xc3\xa9.test", false, "\xc3\xa9t\xc3\xa9.test"},
    };
    for (const auto& c : cases) {
        wsock::ScriptedBackend fresh;
        fresh.SetHostName("this-machine.test");
        wsock::SetBackend(&fresh);
        std::string shown;
        Run({}, {Do([&] { Query(c.typed); }),
                 WhenBoxes(1, [&] {
                     shown = Text(IDC_NAME);
                     Key(VK_RETURN);
                 }),
                 When(Settled, [&] { Key(VK_ESCAPE); })});
        EXPECT_EQ(shown, c.shown) << c.typed;
        const auto calls = fresh.Calls();
        ASSERT_EQ(calls.size(), 1u) << c.typed;
        EXPECT_EQ(calls[0].byAddress, c.byAddress) << c.typed;
        EXPECT_EQ(calls[0].query, c.query) << c.typed;
        EXPECT_EQ(calls[0].type, wsock::AF_INET);
        wsock::SetBackend(&backend);
    }
}

TEST_F(LookupFlow, ErrorAnswersShowTheirTextWithTheInformationIcon) {
    const std::pair<int, const char*> cases[] = {
        {11001, "Host not found."},
        {11004, "Valid name, no data record of requested type."},
        {11002, "Non-authoritative host not found."},
        {10055, "No buffer space available."},
    };
    for (const auto& [error, text] : cases) {
        backend.SetAnswer("err.test", MakeError(error));
        std::vector<Box> boxes;
        bool queryingGone = false;
        int focus = 0;
        std::vector<std::string> addresses{"not read"};
        Run({}, {Do([&] { Query("err.test"); }),
                 WhenBoxes(1,
                           [&] {
                               boxes = Boxes();
                               Key(VK_RETURN);
                           }),
                 When(Settled,
                      [&] {
                          queryingGone = Querying() == nullptr;
                          focus = FocusId();
                          addresses = Items(IDC_ADDRESSES);
                          Key(VK_ESCAPE);
                      })});
        ASSERT_EQ(boxes.size(), 1u) << error;
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].caption, "Quolt");
        EXPECT_EQ(boxes[0].icon, display::IconMark::Information);
        EXPECT_TRUE(queryingGone);
        EXPECT_EQ(focus, IDC_NAME);
        EXPECT_TRUE(addresses.empty());
    }
}

TEST_F(LookupFlow, CancelWhileOutstanding) {
    backend.Hold();
    backend.SetAnswer("slow.test", MakeAnswer("slow.test", {"a"}, {"1.2.3.4"}));
    std::string queryingScreen;
    bool boxShown = true, queryingGone = false;
    std::string official = "not read";
    const auto deliveredBefore = wsock::detail::CountWorkers().delivered;
    Run({}, {Do([&] { Query("slow.test"); }),
             // The querying dialog is shown a moment after it opens.
             When([&] {
                      return Querying() != nullptr && backend.Calls().size() == 1 &&
                             driver.ScreenText().find("Cancel") != std::string::npos;
                  },
                  [&] {
                      queryingScreen = driver.ScreenText();
                      Key(VK_RETURN);  // Enter in the querying dialog cancels
                  }),
             When([&] { return Querying() == nullptr; },
                  [&] {
                      boxShown = !Boxes().empty();
                      queryingGone = true;
                      backend.Release();
                  }),
             // Once the worker is past its answer, a completion it wrongly
             // posted would be handled before the next idle moment.
             When([&] { return wsock::detail::CountWorkers().delivered == deliveredBefore + 1; }, [] {}),
             Do([&] {
                 official = Text(IDC_OFFICIAL_NAME);
                 Key(VK_ESCAPE);
             })});
    EXPECT_NE(queryingScreen.find("Querying Name Service..."), std::string::npos) << queryingScreen;
    EXPECT_NE(queryingScreen.find("Cancel"), std::string::npos);
    EXPECT_FALSE(boxShown);
    EXPECT_TRUE(queryingGone);
    EXPECT_EQ(official, "") << "the cancelled answer arrived";
}

TEST_F(LookupFlow, CancelAfterTheAnswerWasPosted) {
    struct Case {
        const char* name;
        wsock::HostAnswer answer;
        std::vector<std::pair<const char*, display::IconMark>> boxes;  // bottom first
        const char* official;
    };
    const Case cases[] = {
        {"success", MakeAnswer("late.test", {}, {"1.2.3.4"}),
         {{"Operation already in progress.", display::IconMark::Exclamation}}, "late.test"},
        {"error", MakeError(11001),
         {{"Operation already in progress.", display::IconMark::Exclamation},
          {"Host not found.", display::IconMark::Information}},
         ""},
    };
    for (const auto& c : cases) {
        backend.Hold();
        backend.SetAnswer("late.test", c.answer);
        std::vector<Box> boxes;
        std::string officialWhileBoxOpen = "not read", officialAfter = "not read";
        bool queryingGone = false;
        Run({}, {Do([&] { Query("late.test"); }),
                 When([&] { return Querying() != nullptr && backend.Calls().size() >= 1; },
                      [&] {
                          backend.Release();
                          ASSERT_TRUE(WaitForPostedCompletion());
                          // Cancel pressed with the answer already waiting in the queue.
                          SendMessage(Querying(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                      }),
                 Do([] {}),  // runs inside the cancel-failure box's loop
                 WhenBoxes(c.boxes.size(),
                           [&] {
                               boxes = Boxes();
                               officialWhileBoxOpen = Text(IDC_OFFICIAL_NAME);
                               Key(VK_RETURN);
                           }),
                 When([&] { return Boxes().size() + 1 == c.boxes.size() || c.boxes.size() == 1; },
                      [&] {
                          if (c.boxes.size() == 2) Key(VK_RETURN);
                      }),
                 When(Settled,
                      [&] {
                          queryingGone = true;
                          officialAfter = Text(IDC_OFFICIAL_NAME);
                          Key(VK_ESCAPE);
                      })});
        ASSERT_EQ(boxes.size(), c.boxes.size()) << c.name;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].text, c.boxes[i].first) << c.name;
            EXPECT_EQ(boxes[i].icon, c.boxes[i].second) << c.name;
        }
        EXPECT_EQ(officialWhileBoxOpen, c.official) << c.name;
        EXPECT_EQ(officialAfter, c.official) << c.name;
        EXPECT_TRUE(queryingGone);
    }
}

TEST_F(LookupFlow, RequestThatFailsToStart) {
    std::vector<Box> boxes;
    int focus = 0;
    std::pair<DWORD, DWORD> selection{9, 9};
    bool queryingSeen = false;
    Run({}, {Do([&] {
                 // With the registration gone, the layer refuses the request.
                 wsock::WSACleanup();
                 Query("any.test");
             }),
             WhenBoxes(1,
                       [&] {
                           boxes = Boxes();
                           queryingSeen = Querying() != nullptr;
                           Key(VK_RETURN);
                       }),
             When(Settled,
                  [&] {
                      focus = FocusId();
                      selection = Selection();
                      wsock::WSADATA data;
                      wsock::WSAStartup(wsock::MAKEWORD(1, 1), &data);
                      Key(VK_ESCAPE);
                  })});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Successful WSAStartup() not yet performed.");
    EXPECT_EQ(boxes[0].icon, display::IconMark::Exclamation);
    EXPECT_FALSE(queryingSeen);
    EXPECT_EQ(focus, IDC_NAME);
    // The focus was not moved again, so the query is not selected as after a lookup.
    EXPECT_EQ(selection.first, selection.second);
    EXPECT_EQ(static_cast<CLookupApp*>(afx::AfxGetApp())->m_hLookupTask, nullptr);
}

TEST_F(LookupFlow, ResolveEmptiesShownResultsBeforeTheNewLookup) {
    backend.SetAnswer("one.test", MakeAnswer("one.test", {"uno"}, {"1.1.1.1"}));
    backend.SetAnswer("two.test", MakeAnswer("two.test", {}, {"2.2.2.2"}));
    std::string officialDuring = "not read";
    std::vector<std::string> aliasesDuring{"not read"};
    std::string officialAfter;
    Run({}, {Do([&] { Query("one.test"); }),
             When([&] { return Settled() && Text(IDC_OFFICIAL_NAME) == "one.test"; },
                  [&] {
                      backend.Hold();
                      // Resolve by its button this time, with the mouse.
                      RECT r;
                      GetWindowRect(GetDlgItem(Lookup(), IDOK), &r);
                      driver.Click({r.left + 2, r.top + (r.Height() - 1) / 2});
                  }),
             When([&] { return Querying() != nullptr && backend.Calls().size() == 2; },
                  [&] {
                      officialDuring = Text(IDC_OFFICIAL_NAME);
                      aliasesDuring = Items(IDC_ALIASES);
                      backend.Release();
                  }),
             When([&] { return Settled() && !Text(IDC_OFFICIAL_NAME).empty(); },
                  [&] {
                      officialAfter = Text(IDC_OFFICIAL_NAME);
                      Key(VK_ESCAPE);
                  })});
    EXPECT_EQ(officialDuring, "");
    EXPECT_TRUE(aliasesDuring.empty());
    EXPECT_EQ(officialAfter, "one.test") << "Resolve looks up the text in the box";
    EXPECT_EQ(backend.Calls().size(), 2u);
}

// Letters typed in a result list select its items; they press no button
// (the x of example.org is Exit's mnemonic), which Alt+X still does.
TEST_F(LookupFlow, LettersTypedInAListSelectItemsAndPressNoButton) {
    backend.SetAnswer("files.test", MakeAnswer("files.test", {"files", "gamma", "ostrich.test", "example.net"},
                                               {"10.20.0.1"}));
    std::string clicked, afterTyping;
    bool stillRunning = false;
    std::size_t boxes = 99;
    auto selectedAlias = [] {
        const HWND list = GetDlgItem(Lookup(), IDC_ALIASES);
        const auto at = SendMessage(list, LB_GETCURSEL, 0, 0);
        return at < 0 ? std::string("(none)") : Items(IDC_ALIASES)[static_cast<std::size_t>(at)];
    };
    Run({}, {Do([&] { Query("files.test"); }),
             When([&] { return Settled() && !Items(IDC_ALIASES).empty(); },
                  [&] {
                      RECT r;
                      GetWindowRect(GetDlgItem(Lookup(), IDC_ALIASES), &r);
                      driver.Click({r.left + 2, r.top + 1});  // the second row: files
                  }),
             Do([&] {
                 clicked = selectedAlias();
                 Type("example.org");
             }),
             Do([&] {
                 afterTyping = selectedAlias();
                 stillRunning = Lookup() != nullptr;
                 boxes = Boxes().size();
                 driver.Key('X', false, false, true);
             })});
    EXPECT_EQ(clicked, "files");
    EXPECT_EQ(afterTyping, "gamma") << "e, o and g each selected the next alias starting with it";
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(boxes, 0u);
    EXPECT_EQ(backend.Calls().size(), 1u) << "nothing typed reached the query box";
}

TEST_F(LookupFlow, HostileNamesAreShownEscaped) {
    backend.SetAnswer("evil.test",
                      MakeAnswer("evil\x1b]0;pwned\x07.test", {"alias\x1b[2J", "\xff\xfe"}, {"6.6.6.6"}));
    std::string screen;
    Run({}, {Do([&] { Query("evil.test"); }),
             When(Settled,
                  [&] {
                      screen = driver.ScreenText();
                      Key(VK_ESCAPE);
                  })});
    EXPECT_EQ(screen.find('\x1b'), std::string::npos);
    EXPECT_EQ(screen.find('\x07'), std::string::npos);
    EXPECT_NE(screen.find("evil\\x1B]0;pwned\\x07.test"), std::string::npos) << screen;
    EXPECT_NE(screen.find("alias\\x1B[2J"), std::string::npos);
    EXPECT_NE(screen.find("\\xFF\\xFE"), std::string::npos);
}

}  // namespace

// While an error box is open, the ended querying dialog and the disabled
// lookup dialog are still on screen; a click on either must bring the box
// forward, never bury it, and the box keeps the keyboard.
TEST_F(LookupFlow, ClicksBehindAnOpenBoxBringTheBoxForward) {
    for (const bool onQuerying : {true, false}) {
        backend.SetAnswer("nowhere.test", MakeError(11001));
        bool pointFound = false, boxOnTop = false, boxActive = false, focusInBox = false;
        std::size_t mostBoxes = 0;
        HWND box = nullptr;
        Run({}, {Do([&] { Query("nowhere.test"); }),
                 WhenBoxes(1,
                           [&] {
                               box = EnumTopLevelWindows().back();
                               RECT behind, front;
                               GetWindowRect(onQuerying ? Querying() : Lookup(), &behind);
                               GetWindowRect(box, &front);
                               for (int y = behind.top; y < behind.bottom && !pointFound; ++y)
                                   for (int x = behind.left; x < behind.right && !pointFound; ++x)
                                       if (!front.Contains({x, y})) {
                                           pointFound = true;
                                           driver.Click({x, y});
                                       }
                           }),
                 Do([&] {
                     boxOnTop = EnumTopLevelWindows().back() == box;
                     boxActive = GetActiveWindow() == box;
                     focusInBox = GetFocus() != nullptr && GetAncestorTopLevel(GetFocus()) == box;
                     mostBoxes = std::max(mostBoxes, Boxes().size());
                     Key(VK_SPACE);  // presses the box's OK, not the ended dialog's Cancel
                 }),
                 When(Settled, [&] { Key(VK_ESCAPE); })});
        ASSERT_TRUE(pointFound) << onQuerying;
        EXPECT_TRUE(boxOnTop) << onQuerying;
        EXPECT_TRUE(boxActive) << onQuerying;
        EXPECT_TRUE(focusInBox) << onQuerying;
        EXPECT_EQ(mostBoxes, 1u) << onQuerying;
    }
}

// The querying dialog over an answer that comes at once never reaches the
// screen; over one that takes a while it does.
TEST_F(LookupFlow, QueryingDialogShownOnlyWhenTheAnswerTakesAWhile) {
    for (const bool slow : {false, true}) {
        backend.SetAnswer("quick.test", MakeAnswer("quick.test", {}, {"1.2.3.4"}));
        if (slow) backend.Hold();
        bool shown = false;
        const auto seen = [&] {
            shown = shown || driver.ScreenText().find("Querying Name Service...") != std::string::npos;
            return shown;
        };
        Run({}, {Do([&] { Query("quick.test"); }),
                 When([&] { return seen() || (!slow && Settled() && Text(IDC_OFFICIAL_NAME) == "quick.test"); },
                      [&] { backend.Release(); }),
                 When([&] { return Settled() && Text(IDC_OFFICIAL_NAME) == "quick.test"; },
                      [&] { Key(VK_ESCAPE); })});
        EXPECT_EQ(shown, slow) << (slow ? "held answer" : "answer at once");
    }
}
