// What the fuzz targets check text against, written from the definitions of
// UTF-8 and of Unicode's format characters rather than from the code under
// test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzz_oracle {

// Decodes the character at pos and steps past it; false for invalid bytes.
inline bool Decode(std::string_view s, std::size_t& pos, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[pos]);
    const std::size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || pos + n > s.size()) return false;
    cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[pos + k]);
        if ((d & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    pos += n;
    return true;
}

inline bool ValidUtf8(std::string_view s) {
    char32_t cp;
    for (std::size_t pos = 0; pos < s.size();)
        if (!Decode(s, pos, cp)) return false;
    return true;
}

// A position between characters: reached by stepping whole characters, an
// invalid byte being one, from the start.
inline bool OnBoundary(std::string_view text, std::size_t pos) {
    std::size_t at = 0;
    char32_t cp;
    while (at < pos)
        if (!Decode(text, at, cp)) ++at;
    return at == pos;
}

// General category Cf, Unicode 15: invisible characters that could make one
// name look like another, the direction controls among them.
inline bool IsFormat(char32_t cp) {
    static constexpr char32_t kRanges[][2] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F}};
    for (const auto& r : kRanges)
        if (cp >= r[0] && cp <= r[1]) return true;
    return false;
}

// Bytes for a failure report, escaped where not printable ASCII.
inline std::string Quoted(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out + "\"";
}

}  // namespace fuzz_oracle
