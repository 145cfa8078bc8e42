// inet_addr against the C library's inet_aton. They agree on every text but
// one kind: inet_aton also takes an address followed by white space and any
// text, which inet_addr refuses. 255.255.255.255 in any spelling gives
// INADDR_NONE, which is that address's own value, so it needs no exception.
#include "net/winsock/winsock.h"
#include "tests/fuzz/report.h"
#include "tests/fuzz/utf8_oracle.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

// The C library's macro of that name would hide the layer's constant.
#undef INADDR_NONE

namespace {

void Fail(const char* what, const std::string& text, unsigned long ours, unsigned long theirs) {
    char values[64];
    std::snprintf(values, sizeof values, ": inet_addr 0x%08lX, inet_aton 0x%08lX", ours, theirs);
    fuzz_report::Step() = "reading " + fuzz_oracle::Quoted(text);
    fuzz_report::Fail(what + std::string(values));
}

// What inet_aton makes of the text, as inet_addr would report it.
unsigned long FromAton(const std::string& text) {
    in_addr a{};
    return inet_aton(text.c_str(), &a) != 0 ? a.s_addr : wsock::INADDR_NONE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text ends at its first NUL, as a C string does.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    const unsigned long ours = wsock::inet_addr(text.c_str());

    std::size_t blank = 0;
    while (blank < text.size() && !std::isspace(static_cast<unsigned char>(text[blank]))) ++blank;
    if (blank < text.size()) {
        // Anything after the address, white space included, is refused;
        // the address before it must still agree.
        if (ours != wsock::INADDR_NONE) Fail("text after an address accepted", text, ours, FromAton(text));
        text.resize(blank);
        const unsigned long head = wsock::inet_addr(text.c_str());
        if (head != FromAton(text)) Fail("disagreement", text, head, FromAton(text));
        return 0;
    }
    if (ours != FromAton(text)) Fail("disagreement", text, ours, FromAton(text));
    return 0;
}
