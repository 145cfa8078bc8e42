#include "net/winsock/hosts_line_budget.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using wsock::HostsFileBudget;
using wsock::HostsLineBudget;

// Overhead, then the line's bytes, then a pointer per word and the null.
std::size_t Budget(std::size_t bytes, std::size_t words) { return 64 + bytes + 8 * (words + 1); }

TEST(HostsLineBudget, LongestLineWithItsWordsCounts) {
    const std::string longWords(300, 'a');
    const struct {
        std::string text;
        std::size_t expected;
    } cases[] = {
        {"", 0},
        {"\n", Budget(0, 0)},
        {"127.0.0.1 localhost\n", Budget(19, 2)},
        {"127.0.0.1\tlocalhost  lh\r\n", Budget(24, 3)},  // tabs, runs of blanks, CR
        {"10.0.0.1 a\n10.0.0.2 " + longWords + "\n10.0.0.3 b", Budget(9 + 300, 2)},
        {"10.0.0.1 a b c d e f g h\n10.0.0.2 abcdefghijklmnop", Budget(24, 9)},
        {"# a comment with words\n", Budget(22, 5)},
        {"last line without newline", Budget(25, 4)},
    };
    for (const auto& c : cases) EXPECT_EQ(HostsLineBudget(c.text), c.expected) << c.text;
}

class HostsFileBudgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/quolt-hosts-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path = name;
    }
    void TearDown() override { std::remove(path.c_str()); }
    void Write(const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    std::string path;
};

TEST_F(HostsFileBudgetTest, MeasuredAgainWhenTheFileChanges) {
    Write("10.0.0.1 short\n");
    HostsFileBudget budget(path);
    EXPECT_EQ(budget.Bytes(), Budget(14, 2));
    EXPECT_EQ(budget.Bytes(), Budget(14, 2));
    const std::string longer = "10.0.0.1 short\n10.0.0.2 " + std::string(5000, 'x') + "\n";
    Write(longer);
    EXPECT_EQ(budget.Bytes(), HostsLineBudget(longer));
    std::remove(path.c_str());
    EXPECT_EQ(budget.Bytes(), 0u) << "a missing file needs no room";
}

}  // namespace
