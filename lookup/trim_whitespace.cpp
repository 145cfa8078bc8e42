#include "lookup/trim_whitespace.h"

#include <cstring>

namespace {

// Exactly the "C" locale's whitespace; bytes of 0x80 and above never are.
bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

char* TrimWhitespace(char* text) {
    while (IsWhitespace(text[0])) std::memmove(text, text + 1, std::strlen(text + 1) + 1);
    for (std::size_t n = std::strlen(text); n > 0 && IsWhitespace(text[n - 1]); --n) text[n - 1] = '\0';
    return text;
}
