#include "app/ui/text/width/code_point_width.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace ui::text {

namespace {

struct Range {
    char32_t first, last;
    int value;
};

// Every run of code points whose wcwidth is not 1, in order.
constexpr Range kWidths[] = {
#include "wcwidth_ranges.inc"
};

// General category Cf of the Unicode version the C library's tables follow.
constexpr Range kFormat[] = {
    {0x00AD, 0x00AD, 1}, {0x0600, 0x0605, 1}, {0x061C, 0x061C, 1}, {0x06DD, 0x06DD, 1},
    {0x070F, 0x070F, 1}, {0x0890, 0x0891, 1}, {0x08E2, 0x08E2, 1}, {0x180E, 0x180E, 1},
    {0x200B, 0x200F, 1}, {0x202A, 0x202E, 1}, {0x2060, 0x2064, 1}, {0x2066, 0x206F, 1},
    {0xFEFF, 0xFEFF, 1}, {0xFFF9, 0xFFFB, 1}, {0x110BD, 0x110BD, 1}, {0x110CD, 0x110CD, 1},
    {0x13430, 0x13438, 1}, {0x1BCA0, 0x1BCA3, 1}, {0x1D173, 0x1D17A, 1}, {0xE0001, 0xE0001, 1},
    {0xE0020, 0xE007F, 1},
};

template <std::size_t N>
const Range* Find(const Range (&ranges)[N], char32_t cp) {
    const Range* it = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                                       [](char32_t c, const Range& r) { return c < r.first; });
    if (it == std::begin(ranges)) return nullptr;
    --it;
    return cp <= it->last ? it : nullptr;
}

// Which blocks of 64 code points of the Basic Multilingual Plane no run of
// kWidths touches, so that all of them are one column: most of what is shown
// beyond ASCII (box drawing, Latin, Greek, Cyrillic) is answered without a
// search.
constexpr unsigned kBlockShift = 6;
struct NarrowBlocks {
    std::uint64_t words[(0x10000 >> kBlockShift) / 64];
    bool Has(char32_t cp) const { return cp < 0x10000 && (words[cp >> (kBlockShift + 6)] >> ((cp >> kBlockShift) & 63) & 1); }
};

constexpr NarrowBlocks MakeNarrowBlocks() {
    NarrowBlocks n{};
    for (auto& w : n.words) w = ~std::uint64_t{0};
    for (const Range& r : kWidths) {
        if (r.first >= 0x10000) break;
        const char32_t last = std::min<char32_t>(r.last, 0xFFFF) >> kBlockShift;
        for (char32_t b = r.first >> kBlockShift; b <= last; ++b) n.words[b / 64] &= ~(std::uint64_t{1} << (b % 64));
    }
    return n;
}

constexpr NarrowBlocks kNarrow = MakeNarrowBlocks();

}  // namespace

int CodePointWidth(char32_t cp) {
    // Printable ASCII is most of what Quolt shows.
    if (cp >= 0x20 && cp < 0x7F) return 1;
    if (kNarrow.Has(cp)) return 1;
    if (cp > 0x10FFFF) return -1;
    const Range* r = Find(kWidths, cp);
    return r != nullptr ? r->value : 1;
}

bool IsFormatChar(char32_t cp) { return cp >= 0xAD && Find(kFormat, cp) != nullptr; }

}  // namespace ui::text
