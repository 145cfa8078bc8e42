// A hosts file with a long line, read by the system resolver inside the
// tests' namespace, whose /etc/hosts is a copy made for this run alone.
// Every try of a lookup opens the file once, so its opens count the tries;
// the layer itself never reads the file.
// The layer's header comes before the host's, whose AF_INET and INADDR_NONE
// macros would break its declarations.
#include "tests/resolver/system_layer_fixture.h"

#include <netdb.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class HostsFileReads : public testing_support::SystemLayer {
protected:
    void SetUp() override {
        SystemLayer::SetUp();
        // A line of some 15 KiB ahead of the rest, so every lookup reads it.
        std::ostringstream line;
        line << "10.20.0.12\tlong.quolt.test";
        for (int i = 0; i < 300; ++i) line << " long-alias-" << i << "-padding-padding-padding-padding-pad";
        std::ifstream in(_PATH_HOSTS);
        std::ostringstream rest;
        rest << in.rdbuf();
        in.close();
        // Written in place: /etc/hosts is a bind mount of this run's copy.
        std::ofstream out(_PATH_HOSTS, std::ios::trunc);
        out << line.str() << "\n" << rest.str();
        out.close();
        ASSERT_TRUE(out.good());
        ASSERT_GT(line.str().size(), 15000u);
    }

    // Opens of the hosts file during one lookup of name, to its completion.
    int OpensDuring(const char* name, int& error) {
        const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(fd, 0);
        // Closes are watched too: inotify folds repeats of one event that
        // nothing else separates.
        EXPECT_GE(inotify_add_watch(fd, _PATH_HOSTS, IN_OPEN | IN_CLOSE_NOWRITE), 0);
        error = Completion(Start(name));
        int opens = 0;
        alignas(inotify_event) char events[4096];
        ssize_t n;
        while ((n = read(fd, events, sizeof events)) > 0)
            for (char* p = events; p < events + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->mask & IN_OPEN) ++opens;
                p += sizeof(inotify_event) + e->len;
            }
        close(fd);
        return opens;
    }
};

TEST_F(HostsFileReads, BufferGrownOnceServesTheLaterLookupsAtTheFirstTry) {
    int error = -1;
    // The first lookup grows its buffer until the long line fits.
    EXPECT_GT(OpensDuring("files", error), 1);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(OpensDuring("files", error), 1);
    EXPECT_EQ(error, 0);
    // A change to the file is no reason for the layer to read it.
    {
        std::ofstream out(_PATH_HOSTS, std::ios::app);
        out << "10.20.0.13\tadded.quolt.test\n";
        ASSERT_TRUE(out.good());
    }
    EXPECT_EQ(OpensDuring("added.quolt.test", error), 1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(OpensDuring("long.quolt.test", error), 1);
    EXPECT_EQ(error, wsock::WSAENOBUFS) << "its 300 aliases do not fit the caller's buffer";
}

}  // namespace
