#include <gtest/gtest.h>

#include <string>

#include "net/winsock_error_text.h"

namespace {

struct Case {
    int number;
    const char* text;
};

TEST(ErrorText, TableAndUnlistedNumbers) {
    const Case cases[] = {
        {10004, "Interrupted function call."},
        {10014, "Bad address."},
        {10022, "Invalid argument."},
        {10037, "Operation already in progress."},
        {10047, "Address family not supported by protocol family."},
        {10055, "No buffer space available."},
        {10091, "Network subsystem is unavailable."},
        {10092, "WINSOCK.DLL version out of range."},
        {10093, "Successful WSAStartup() not yet performed."},
        {10101, "Graceful shutdown in progress."},
        {11001, "Host not found."},
        {11002, "Non-authoritative host not found."},
        {11003, "This is a non-recoverable error."},
        {11004, "Valid name, no data record of requested type."},
        // Not in the table: the empty text.
        {0, ""},
        {-1, ""},
        {10013, ""},
        {10059, ""},
        {10062, ""},
        {11005, ""},
        {0x7FFFFFFF, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(GetWinSockErrorText(c.number), c.text) << c.number;
}

TEST(ErrorText, EveryNumberInTheSeriesHasTextOnlyWhenListed) {
    int listed = 0;
    for (int n = 10000; n <= 11010; ++n)
        if (*GetWinSockErrorText(n) != '\0') ++listed;
    EXPECT_EQ(listed, 41);
}

TEST(ErrorText, SharedBufferIsOverwrittenByTheNextCall) {
    const char* first = GetWinSockErrorText(11001);
    const char* second = GetWinSockErrorText(10022);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Invalid argument.");
    GetWinSockErrorText(12345);
    EXPECT_STREQ(first, "");
}

}  // namespace
