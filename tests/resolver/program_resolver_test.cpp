// The whole program, driven headless, against the system resolver inside the
// tests' private namespace: its hosts file and its dnsmasq zone.
#include "net/winsock/lookup_workers.h"
#include "tests/scenario/program_fixture.h"
#include "tests/support/silent_udp_server.h"

namespace {

using namespace ui;

class EndToEnd : public testing_support::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_NE(getenv("QUOLT_IN_NAMESPACE"), nullptr) << "run through tests/resolver/in_namespace.sh";
        wsock::SetBackend(nullptr);
    }
    static bool Settled() { return Querying() == nullptr && Boxes().empty(); }
    void Query(const char* text) {
        SetWindowText(GetDlgItem(Lookup(), IDC_NAME), text);
        Key(VK_RETURN);
    }
};

TEST_F(EndToEnd, HostsFileZoneAndUnknownName) {
    std::string official1, official2, official3;
    std::vector<std::string> aliases1, addresses1, aliases2, addresses2, addresses3;
    std::vector<testing_support::Box> boxes;
    std::string screen;
    Run({"files"},
        {When([] { return Settled() && !Text(IDC_OFFICIAL_NAME).empty(); },
              [&] {
                  official1 = Text(IDC_OFFICIAL_NAME);
                  aliases1 = Items(IDC_ALIASES);
                  addresses1 = Items(IDC_ADDRESSES);
                  Query("alias.quolt.test");
              }),
         When([] { return Settled() && !Text(IDC_OFFICIAL_NAME).empty(); },
              [&] {
                  official2 = Text(IDC_OFFICIAL_NAME);
                  aliases2 = Items(IDC_ALIASES);
                  addresses2 = Items(IDC_ADDRESSES);
                  Query("10.2.3.4");
              }),
         When([] { return Settled() && !Text(IDC_OFFICIAL_NAME).empty(); },
              [&] {
                  official3 = Text(IDC_OFFICIAL_NAME);
                  addresses3 = Items(IDC_ADDRESSES);
                  screen = driver.ScreenText();
                  Query("nowhere.quolt.test");
              }),
         WhenBoxes(1,
                   [&] {
                       boxes = Boxes();
                       Key(VK_RETURN);
                   }),
         When(Settled, [&] { Key(VK_ESCAPE); })});
    EXPECT_EQ(official1, "files.quolt.test");
    EXPECT_EQ(aliases1, (std::vector<std::string>{"filehost", "files"}));
    EXPECT_EQ(addresses1, (std::vector<std::string>{"10.20.0.1"}));
    EXPECT_EQ(official2, "www.quolt.test");
    EXPECT_EQ(aliases2, (std::vector<std::string>{"alias.quolt.test"}));
    EXPECT_EQ(addresses2, (std::vector<std::string>{"10.30.0.1"}));
    EXPECT_EQ(official3, "reverse.quolt.test");
    EXPECT_EQ(addresses3, (std::vector<std::string>{"10.2.3.4"}));
    EXPECT_NE(screen.find("reverse.quolt.test"), std::string::npos) << screen;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Host not found.");
    EXPECT_EQ(boxes[0].icon, display::IconMark::Information);
}

TEST_F(EndToEnd, RefusedAfterCancelsOnASilentServerUntilTheResolverGivesUp) {
    testing_support::SilentUdpServer silent(5399);  // dnsmasq forwards slow.test here
    ASSERT_TRUE(silent.Listening());
    std::vector<Step> steps;
    // Every worker the layer may have is left waiting on the silent server.
    for (int i = 0; i < wsock::detail::kMostWorkers; ++i) {
        steps.push_back(When([] { return Settled(); }, [&] { Query("hang.slow.test"); }));
        steps.push_back(When([] { return Querying() != nullptr; }, [&] { Key(VK_ESCAPE); }));
    }
    std::vector<testing_support::Box> refused;
    std::string official;
    steps.push_back(When([] { return Settled(); }, [&] { Query("files"); }));
    steps.push_back(WhenBoxes(1, [&] {
        refused = Boxes();
        Key(VK_RETURN);
    }));
    // The resolver gives the silent server up after a second; then only the
    // kept workers are left, and lookups run again.
    steps.push_back(When([] {
                             return Settled() &&
                                    wsock::detail::CountWorkers().threads <= wsock::detail::kIdleWorkersKept;
                         },
                         [&] { Query("files"); }));
    steps.push_back(When([] { return Settled() && !Text(IDC_OFFICIAL_NAME).empty(); }, [&] {
        official = Text(IDC_OFFICIAL_NAME);
        Key(VK_ESCAPE);
    }));
    Run({}, std::move(steps));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, "Resource temporarily unavailable.");
    EXPECT_EQ(refused[0].icon, display::IconMark::Exclamation);
    EXPECT_EQ(official, "files.quolt.test");
}

}  // namespace
