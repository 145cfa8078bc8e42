// Text for the fuzz targets to type, paste, add and show: either any bytes,
// or pieces of the awkward kinds strung together (controls and escape
// sequences, C1 and format characters, direction overrides, marks with and
// without a letter, wide characters, line breaks, cut, overlong and stray
// bytes), which random bytes alone would seldom spell.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace fuzz_text {

inline std::string SomeText(FuzzedDataProvider& in, std::size_t maxBytes = 64) {
    static const char* const kPieces[] = {
        "a", "Z", " ", "\\", "\r", "\n", "\x07", "\x1B[31m", "\x7F", "\xC2\x85", "\xC2\x9B", "\xC2\xAD", "\xC3\xA9",
        "e\xCC\x81", "\xCC\x81", "\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85", "\xE4\xB8\xAD", "\xEF\xBC\xA1",
        "\xF0\x9F\x98\x80", "\xE2\x80\x8B", "\xE2\x80\x8E", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xD8\x9C", "\xEF\xBB\xBF",
        "\xE2\x80\xA8", "\xF3\xA0\x80\x81", "\xEF\xBF\xBE", "\xCD\xB8", "\xE1\x85\xA0", "\xD7\x90", "\xD9\x85",
        "\xED\xA0\x80", "\xC0\xAF", "\x80", "\xFF", "\xE4\xB8", "\xF0\x9F"};
    if (in.ConsumeBool()) return in.ConsumeRandomLengthString(maxBytes);
    std::string s;
    for (int n = in.ConsumeIntegralInRange(0, 12); n > 0 && s.size() < maxBytes; --n) s += in.PickValueInArray(kPieces);
    return s;
}

}  // namespace fuzz_text
