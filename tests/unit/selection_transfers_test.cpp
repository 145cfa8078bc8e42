// A selection's text on pipes: ours written as far as each pipe takes it,
// never blocking and never ending the program when a reader goes; another
// program's read as it comes, cut at the paste limit.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/ui/display/wayland/selection_transfers.h"

namespace ui::display {
namespace {

using Clock = TextReceiver::Clock;

struct Pipe {
    int r = -1, w = -1;
    Pipe() {
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        r = fds[0];
        w = fds[1];
    }
};

// Reads what is there without waiting; false at the end of the pipe.
bool ReadAvailable(int fd, std::string& into) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        fcntl(fd, F_SETFL, flags);
        return n < 0;
    }
}

// One round of the driver's wait, for the sender's pipes alone.
void PollOnce(TextSender& sender) {
    std::vector<pollfd> fds;
    sender.AppendPollFds(fds);
    ASSERT_GE(poll(fds.data(), fds.size(), 5000), 0);
    sender.Ready(fds);
}

bool SigpipePending() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

TEST(TextSender, AShortTextIsWrittenAtOnceAndThePipeClosed) {
    TextSender sender;
    Pipe p;
    sender.Send(p.w, std::make_shared<const std::string>("host.example"));
    EXPECT_EQ(sender.Pending(), 0u);
    std::string got;
    EXPECT_FALSE(ReadAvailable(p.r, got));  // the end: the writer closed
    EXPECT_EQ(got, "host.example");
    close(p.r);
}

TEST(TextSender, ALongTextGoesAsThePipeTakesIt) {
    TextSender sender;
    Pipe p;
    std::string text;
    for (int i = 0; text.size() < 1000000; ++i) text += std::to_string(i) + ' ';
    sender.Send(p.w, std::make_shared<const std::string>(text));
    EXPECT_EQ(sender.Pending(), 1u);  // the pipe holds less
    std::string got;
    for (int round = 0; round < 10000 && ReadAvailable(p.r, got); ++round)
        if (sender.Pending() > 0) PollOnce(sender);
    EXPECT_EQ(sender.Pending(), 0u);
    EXPECT_EQ(got, text);
    close(p.r);
}

// SIGPIPE's own action ends this test's process: it lives only if no
// SIGPIPE reaches it.
TEST(TextSender, AReaderThatGoesEndsItsTransferAndNotTheProgram) {
    ASSERT_EQ(signal(SIGPIPE, SIG_DFL), SIG_DFL);
    TextSender sender;
    Pipe gone;
    close(gone.r);
    sender.Send(gone.w, std::make_shared<const std::string>("text"));
    EXPECT_EQ(sender.Pending(), 0u);

    Pipe leaving;
    sender.Send(leaving.w, std::make_shared<const std::string>(std::string(1 << 20, 'x')));
    ASSERT_EQ(sender.Pending(), 1u);
    close(leaving.r);
    PollOnce(sender);
    EXPECT_EQ(sender.Pending(), 0u);
    EXPECT_FALSE(SigpipePending());
}

TEST(TextSender, ReadersThatTakeNothingAreGivenUpOldestFirst) {
    TextSender sender;
    std::vector<Pipe> pipes(TextSender::kMostPending + 1);
    const auto big = std::make_shared<const std::string>(std::string(1 << 20, 'x'));
    for (const Pipe& p : pipes) sender.Send(p.w, big);
    EXPECT_EQ(sender.Pending(), TextSender::kMostPending);
    // The first one's writer is closed: its reader comes to the end.
    std::string got;
    while (ReadAvailable(pipes[0].r, got)) {
    }
    EXPECT_LT(got.size(), big->size());
    std::string more;
    EXPECT_TRUE(ReadAvailable(pipes[1].r, more));  // still open
    for (const Pipe& p : pipes) close(p.r);
}

// A writer on a socket, whose sends raise no SIGPIPE when the reader goes.
struct Writer {
    int r = -1, w = -1;
    Writer() {
        int fds[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        r = fds[0];
        w = fds[1];
        fcntl(w, F_SETFL, O_NONBLOCK);
    }
    ~Writer() {
        if (w >= 0) close(w);
    }
    // What the socket takes of text.
    std::size_t Write(const std::string& text) {
        const ssize_t n = send(w, text.data(), text.size(), MSG_NOSIGNAL);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    void End() {
        close(w);
        w = -1;
    }
};

InputEvent PasteAt(Point pt) {
    InputEvent e;
    e.kind = InputEvent::Kind::PasteSelection;
    e.window = 7;
    e.pt = pt;
    return e;
}

std::optional<InputEvent> PollOnce(TextReceiver& receiver, Clock::time_point now = Clock::now()) {
    std::vector<pollfd> fds;
    receiver.AppendPollFds(fds);
    EXPECT_EQ(fds.size(), 1u);
    EXPECT_EQ(poll(fds.data(), fds.size(), 5000), 1);
    return receiver.Ready(fds, now);
}

TEST(TextReceiver, TextInPiecesComesWithItsEventAtTheEnd) {
    TextReceiver receiver;
    Writer writer;
    receiver.Start(writer.r, PasteAt({12, 34}), false, Clock::now() + std::chrono::hours(1));
    writer.Write("www.");
    EXPECT_FALSE(PollOnce(receiver));
    writer.Write("example.org");
    EXPECT_FALSE(PollOnce(receiver));
    writer.End();
    const auto e = PollOnce(receiver);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEvent::Kind::PasteSelection);
    EXPECT_EQ(e->window, 7u);
    EXPECT_EQ(e->pt.x, 12);
    EXPECT_EQ(e->pt.y, 34);
    EXPECT_EQ(e->text, "www.example.org");
    EXPECT_FALSE(receiver.Active());
}

TEST(TextReceiver, ALongTextIsCutBetweenCharactersAtThePasteLimit) {
    TextReceiver receiver;
    Writer writer;
    receiver.Start(writer.r, PasteAt({}), false, Clock::now() + std::chrono::hours(1));
    std::string text;
    while (text.size() < 40 * kPasteLimit) text += "\xc3\xa9";  // é, more than a socket holds
    std::size_t written = 0;
    std::optional<InputEvent> e;
    for (int round = 0; round < 10000 && !e; ++round) {
        if (written < text.size()) written += writer.Write(text.substr(written));
        e = PollOnce(receiver);
    }
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text.size(), kPasteLimit - 1);  // 16383 whole é
    EXPECT_EQ(e->text, text.substr(0, kPasteLimit - 1));
    EXPECT_LT(written, text.size());  // the rest was never read
}

TEST(TextReceiver, Latin1IsMadeUtf8) {
    TextReceiver receiver;
    Writer writer;
    receiver.Start(writer.r, PasteAt({}), true, Clock::now() + std::chrono::hours(1));
    writer.Write("caf\xe9.example");
    writer.End();
    const auto e = PollOnce(receiver);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, "caf\xc3\xa9.example");
}

TEST(TextReceiver, NothingComesOfAnEmptyOrALateAnswer) {
    TextReceiver receiver;
    Writer empty;
    receiver.Start(empty.r, PasteAt({}), false, Clock::now() + std::chrono::hours(1));
    empty.End();
    EXPECT_FALSE(PollOnce(receiver));
    EXPECT_FALSE(receiver.Active());

    Writer late;
    const auto start = Clock::now();
    receiver.Start(late.r, PasteAt({}), false, start + std::chrono::seconds(2));
    late.Write("too late");
    late.End();
    EXPECT_FALSE(PollOnce(receiver, start + std::chrono::seconds(3)));
    EXPECT_FALSE(receiver.Active());
}

// A writer that never ends is given up at the deadline, its pipe closed:
// one that sends nothing, when the wait's clock says so, and one that goes
// on sending bytes now and then, as soon as they come late.
TEST(TextReceiver, AWriterThatNeverEndsIsGivenUpAtTheDeadline) {
    TextReceiver receiver;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(2);
    Writer silent;
    receiver.Start(silent.r, PasteAt({}), false, deadline);
    ASSERT_TRUE(receiver.Due());
    EXPECT_EQ(*receiver.Due(), deadline);
    receiver.Elapsed(start + std::chrono::seconds(1));
    EXPECT_TRUE(receiver.Active());
    receiver.Elapsed(deadline);
    EXPECT_FALSE(receiver.Active());
    EXPECT_FALSE(receiver.Due());
    EXPECT_EQ(silent.Write("x"), 0u);  // its reader is closed

    Writer trickling;
    receiver.Start(trickling.r, PasteAt({}), false, deadline);
    trickling.Write("www.");
    EXPECT_FALSE(PollOnce(receiver, start + std::chrono::seconds(1)));
    EXPECT_TRUE(receiver.Active());
    trickling.Write("example");
    EXPECT_FALSE(PollOnce(receiver, start + std::chrono::seconds(3)));
    EXPECT_FALSE(receiver.Active());
    EXPECT_EQ(trickling.Write("x"), 0u);
}

TEST(TextReceiver, ALaterRequestReplacesAnEarlierOne) {
    TextReceiver receiver;
    Writer first, second;
    receiver.Start(first.r, PasteAt({1, 1}), false, Clock::now() + std::chrono::hours(1));
    receiver.Start(second.r, PasteAt({2, 2}), false, Clock::now() + std::chrono::hours(1));
    // The first reader is closed: its writer can write no more.
    EXPECT_EQ(first.Write("x"), 0u);
    second.Write("second");
    second.End();
    const auto e = PollOnce(receiver);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, "second");
    EXPECT_EQ(e->pt.x, 2);
}

}  // namespace
}  // namespace ui::display
