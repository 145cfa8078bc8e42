#include <gtest/gtest.h>

#include <string>

#include "lookup/trim_whitespace.h"

namespace {

TEST(TrimWhitespace, BothEndsOnlyTheSixCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"   ", ""},
        {"name", "name"},
        {" \t\n\v\f\rname \t\n\v\f\r", "name"},
        {"  inner  blank  ", "inner  blank"},
        {"\xa0name\xa0", "\xa0name\xa0"},  // bytes of 0x80 and above are never whitespace
        {"\xc3\xa9 ", "\xc3\xa9"},
        {"x", "x"},
        {" x", "x"},
    };
    for (const auto& [in, out] : cases) {
        std::string buf = in;
        buf.push_back('\0');
        char* p = buf.data();
        EXPECT_EQ(TrimWhitespace(p), p);
        EXPECT_EQ(std::string(p), out) << '"' << in << '"';
    }
}

}  // namespace
