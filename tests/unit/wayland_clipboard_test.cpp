// The clipboard against the in-process compositor: our text offered under
// the names programs ask for and written when they ask, our own pasted at
// once, another program's asked for and delivered later as a Paste event,
// in UTF-8 or made so from Latin-1; nothing asked of an offer without text.
#include <gtest/gtest.h>
#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/display/wayland/wayland_clipboard.h"
#include "tests/support/inprocess_compositor.h"

namespace ui::display {
namespace {

using namespace test;

struct Session {
    Connection c;
    Compositor& compositor = c.compositor;
    Host& host = c.host;
    InputSerial serial{4242};
    std::unique_ptr<WaylandClipboard> clipboard;

    Session() {
        clipboard = std::make_unique<WaylandClipboard>(c.display, c.seat, c.dataDevices, nullptr, host, serial);
        c.Pump();
        compositor.pump = [this] { c.Pump(); };
    }
    ~Session() {
        compositor.pump = nullptr;
        clipboard.reset();
        c.Pump();
    }
    // The driver's wait, for the clipboard's pipes, until nothing is left
    // or the rounds are out.
    void WaitTransfers() {
        for (int round = 0; round < 200; ++round) {
            c.Pump();
            std::vector<pollfd> fds;
            clipboard->AppendPollFds(fds);
            if (fds.empty()) return;
            if (poll(fds.data(), fds.size(), 10) > 0) clipboard->Ready(fds);
        }
    }
    // The compositor answers the client's one request for the offer's text.
    void Answer(const std::string& bytes) {
        ASSERT_EQ(compositor.receives.size(), 1u);
        const int fd = compositor.receives[0].fd;
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
        compositor.receives.clear();
    }
};

TEST(WaylandClipboard, OurTextIsOfferedUnderEachNameAndWrittenWhenAsked) {
    Session s;
    s.clipboard->SetClipboard("h\xc3\xb4st.example");
    s.c.Pump();
    ASSERT_EQ(s.compositor.sources.size(), 1u);
    EXPECT_EQ(s.compositor.sources[0].types,
              (std::vector<std::string>{"text/plain;charset=utf-8", "UTF8_STRING", "TEXT", "STRING", "text/plain"}));
    EXPECT_EQ(s.compositor.selection, s.compositor.sources[0].resource);
    EXPECT_EQ(s.compositor.selectionSerial, 4242u);  // the last input event's
    EXPECT_EQ(s.compositor.AskSource("text/plain;charset=utf-8"), "h\xc3\xb4st.example");
    EXPECT_EQ(s.compositor.AskSource("UTF8_STRING"), "h\xc3\xb4st.example");
    // Ours is pasted at once, without asking the compositor.
    std::string text;
    EXPECT_TRUE(s.clipboard->Clipboard(text));
    EXPECT_EQ(text, "h\xc3\xb4st.example");
    EXPECT_TRUE(s.compositor.receives.empty());
}

TEST(WaylandClipboard, AnotherProgramsTextComesLaterAsAPasteEvent) {
    Session s;
    s.clipboard->SetClipboard("ours");
    s.c.Pump();
    s.compositor.OfferSelection({"text/html", "STRING", "UTF8_STRING", "text/plain;charset=utf-8"});
    s.c.Pump();
    EXPECT_TRUE(s.compositor.sources.empty());  // ours, cancelled, is let go
    std::string text = "stale";
    EXPECT_FALSE(s.clipboard->Clipboard(text));
    EXPECT_EQ(text, "");
    s.c.Pump();
    ASSERT_EQ(s.compositor.receives.size(), 1u);
    EXPECT_EQ(s.compositor.receives[0].type, "text/plain;charset=utf-8");  // UTF-8 under its MIME name first
    s.Answer("www.example.org");
    s.WaitTransfers();
    ASSERT_EQ(s.host.events.size(), 1u);
    EXPECT_EQ(s.host.events[0].kind, InputEvent::Kind::Paste);
    EXPECT_EQ(s.host.events[0].text, "www.example.org");
}

TEST(WaylandClipboard, Latin1IsTakenWhereNoUtf8IsOffered) {
    Session s;
    s.compositor.OfferSelection({"STRING", "image/png"});
    s.c.Pump();
    std::string text;
    EXPECT_FALSE(s.clipboard->Clipboard(text));
    s.c.Pump();
    ASSERT_EQ(s.compositor.receives.size(), 1u);
    EXPECT_EQ(s.compositor.receives[0].type, "STRING");
    s.Answer("caf\xe9");
    s.WaitTransfers();
    ASSERT_EQ(s.host.events.size(), 1u);
    EXPECT_EQ(s.host.events[0].text, "caf\xc3\xa9");
}

TEST(WaylandClipboard, NothingIsAskedOfAnOfferWithoutTextOrOfNoOffer) {
    Session s;
    std::string text = "stale";
    EXPECT_TRUE(s.clipboard->Clipboard(text));  // nobody's: nothing to paste
    EXPECT_EQ(text, "");
    s.compositor.OfferSelection({"image/png", "text/html"});
    s.c.Pump();
    text = "stale";
    EXPECT_TRUE(s.clipboard->Clipboard(text));
    EXPECT_EQ(text, "");
    s.c.Pump();
    EXPECT_TRUE(s.compositor.receives.empty());
}

// An owner that takes the request and never answers nor closes is given up
// when the wait says its time is out: the pipe is closed (its writer sees
// the reader gone) and nothing is pasted.
TEST(WaylandClipboard, AnOwnerThatNeverAnswersIsGivenUpAtItsDeadline) {
    Session s;
    s.compositor.OfferSelection({"UTF8_STRING"});
    s.c.Pump();
    std::string text;
    EXPECT_FALSE(s.clipboard->Clipboard(text));
    s.c.Pump();
    ASSERT_EQ(s.compositor.receives.size(), 1u);
    const int writer = s.compositor.receives[0].fd;
    const auto due = s.clipboard->Due();
    ASSERT_TRUE(due);
    std::vector<pollfd> fds;
    s.clipboard->AppendPollFds(fds);
    EXPECT_EQ(fds.size(), 1u);
    s.clipboard->Elapsed(*due);
    EXPECT_FALSE(s.clipboard->Due());
    fds.clear();
    s.clipboard->AppendPollFds(fds);
    EXPECT_TRUE(fds.empty());
    pollfd p{writer, POLLOUT, 0};
    ASSERT_EQ(poll(&p, 1, 0), 1);
    EXPECT_NE(p.revents & POLLERR, 0);  // the reader is gone
    EXPECT_TRUE(s.host.events.empty());
}

// Of an offer naming hundreds of types, many twice, the text is still found.
TEST(WaylandClipboard, AnOfferOfHundredsOfTypesStillGivesItsText) {
    Session s;
    std::vector<std::string> types;
    for (int i = 0; i < 600; ++i) types.push_back("application/x-junk-" + std::to_string(i % 300));
    types.push_back("text/plain");
    types.push_back("text/plain");
    s.compositor.OfferSelection(types);
    for (int i = 0; i < 50; ++i) s.c.Pump();  // more than a round of the socket's buffer
    std::string text;
    EXPECT_FALSE(s.clipboard->Clipboard(text));
    s.c.Pump();
    ASSERT_EQ(s.compositor.receives.size(), 1u);
    EXPECT_EQ(s.compositor.receives[0].type, "text/plain");
    s.Answer("many.example");
    s.WaitTransfers();
    ASSERT_EQ(s.host.events.size(), 1u);
    EXPECT_EQ(s.host.events[0].text, "many.example");
}

TEST(WaylandClipboard, WithoutAPrimarySelectionProtocolTheSelectionStaysInTheProgram) {
    Session s;
    s.clipboard->SetSelection("selected");
    InputEvent e;
    e.kind = InputEvent::Kind::PasteSelection;
    e.window = 7;
    e.pt = {3, 4};
    s.clipboard->PasteSelection(e);
    ASSERT_EQ(s.host.events.size(), 1u);
    EXPECT_EQ(s.host.events[0].kind, InputEvent::Kind::PasteSelection);
    EXPECT_EQ(s.host.events[0].text, "selected");
    EXPECT_EQ(s.host.events[0].pt.x, 3);
}

}  // namespace
}  // namespace ui::display
