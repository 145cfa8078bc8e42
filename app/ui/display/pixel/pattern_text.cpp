#include "app/ui/display/pixel/pattern_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ui::display {

namespace {

void AddHex(std::string& out, std::string_view bytes) { out += HexText(bytes); }

// Hexadecimal floating point: the double itself, not a rounding of it.
void AddDouble(std::string& out, double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", d);
    out += buf;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::optional<double> DoubleOf(std::string_view word) {
    const std::string s(word);
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
    return d;
}

// Digits as PatternText writes them: an optional minus and nothing else.
std::optional<long> LongOf(std::string_view word, int base = 10) {
    long v = 0;
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, v, base);
    if (word.empty() || error != std::errc() || at != end) return std::nullopt;
    return v;
}

bool AddValueText(std::string& out, const FcValue& v) {
    switch (v.type) {
    case FcTypeInteger: out += "i " + std::to_string(v.u.i); return true;
    case FcTypeDouble: out += "d "; AddDouble(out, v.u.d); return true;
    case FcTypeBool: out += "b " + std::to_string(v.u.b); return true;
    case FcTypeString:
        out += "s ";
        AddHex(out, reinterpret_cast<const char*>(v.u.s));
        return true;
    case FcTypeMatrix:
        out += "m";
        for (double d : {v.u.m->xx, v.u.m->xy, v.u.m->yx, v.u.m->yy}) {
            out += ' ';
            AddDouble(out, d);
        }
        return true;
    case FcTypeCharSet: {
        // Each page of 256 characters: its base and its eight words of bits.
        out += "c";
        FcChar32 map[FC_CHARSET_MAP_SIZE];
        FcChar32 next;
        char buf[16];
        for (FcChar32 base = FcCharSetFirstPage(v.u.c, map, &next); base != FC_CHARSET_DONE;
             base = FcCharSetNextPage(v.u.c, map, &next)) {
            std::snprintf(buf, sizeof buf, " %x", base);
            out += buf;
            for (FcChar32 word : map) {
                std::snprintf(buf, sizeof buf, ":%x", word);
                out += buf;
            }
        }
        return true;
    }
    case FcTypeLangSet: {
        out += "l";
        FcStrSet* langs = FcLangSetGetLangs(v.u.l);
        if (langs == nullptr) return false;
        FcStrList* list = FcStrListCreate(langs);
        for (FcChar8* lang; list != nullptr && (lang = FcStrListNext(list)) != nullptr;) {
            out += ' ';
            AddHex(out, reinterpret_cast<const char*>(lang));
        }
        if (list != nullptr) FcStrListDone(list);
        FcStrSetDestroy(langs);
        return true;
    }
    case FcTypeRange: {
        double begin, end;
        if (!FcRangeGetDouble(v.u.r, &begin, &end)) return false;
        out += "r ";
        AddDouble(out, begin);
        out += ' ';
        AddDouble(out, end);
        return true;
    }
    default: return false;
    }
}

// Adds the value of one line's words after the object's name; false when
// they are not one.
bool AddValueOf(FcPattern* p, const char* object, const std::vector<std::string_view>& w) {
    if (w.size() < 2 || w[1].size() != 1) return false;
    const char type = w[1][0];
    FcValue v{};
    switch (type) {
    case 'i': {
        const auto i = w.size() == 3 ? LongOf(w[2]) : std::nullopt;
        return i && FcPatternAddInteger(p, object, static_cast<int>(*i));
    }
    case 'd': {
        const auto d = w.size() == 3 ? DoubleOf(w[2]) : std::nullopt;
        return d && FcPatternAddDouble(p, object, *d);
    }
    case 'b': {
        const auto b = w.size() == 3 ? LongOf(w[2]) : std::nullopt;
        return b && FcPatternAddBool(p, object, static_cast<FcBool>(*b));
    }
    case 's': {
        const auto s = w.size() == 3 ? FromHexText(w[2]) : std::nullopt;
        return s && FcPatternAddString(p, object, reinterpret_cast<const FcChar8*>(s->c_str()));
    }
    case 'm': {
        if (w.size() != 6) return false;
        double m[4];
        for (int k = 0; k < 4; ++k) {
            const auto d = DoubleOf(w[2 + k]);
            if (!d) return false;
            m[k] = *d;
        }
        const FcMatrix matrix{m[0], m[1], m[2], m[3]};
        return FcPatternAddMatrix(p, object, &matrix);
    }
    case 'c': {
        FcCharSet* chars = FcCharSetCreate();
        bool ok = chars != nullptr;
        for (std::size_t k = 2; ok && k < w.size(); ++k) {
            std::vector<std::string_view> page;
            std::string_view rest = w[k];
            for (std::size_t at; (at = rest.find(':')) != std::string_view::npos; rest.remove_prefix(at + 1))
                page.push_back(rest.substr(0, at));
            page.push_back(rest);
            const auto base = page.size() == FC_CHARSET_MAP_SIZE + 1 ? LongOf(page[0], 16) : std::nullopt;
            ok = base.has_value();
            for (std::size_t word = 0; ok && word < FC_CHARSET_MAP_SIZE; ++word) {
                const auto bits = LongOf(page[1 + word], 16);
                ok = bits.has_value() && *bits >= 0 && *bits <= 0xFFFFFFFF;
                // Only the bits that are set: most pages are sparse.
                for (auto left = ok ? static_cast<std::uint32_t>(*bits) : 0u; ok && left != 0; left &= left - 1)
                    ok = FcCharSetAddChar(chars, *base + word * 32 + static_cast<unsigned>(std::countr_zero(left)));
            }
        }
        ok = ok && FcPatternAddCharSet(p, object, chars);
        if (chars != nullptr) FcCharSetDestroy(chars);
        return ok;
    }
    case 'l': {
        FcLangSet* langs = FcLangSetCreate();
        bool ok = langs != nullptr;
        for (std::size_t k = 2; ok && k < w.size(); ++k) {
            const auto lang = FromHexText(w[k]);
            ok = lang && FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang->c_str()));
        }
        ok = ok && FcPatternAddLangSet(p, object, langs);
        if (langs != nullptr) FcLangSetDestroy(langs);
        return ok;
    }
    case 'r': {
        const auto begin = w.size() == 4 ? DoubleOf(w[2]) : std::nullopt;
        const auto end = w.size() == 4 ? DoubleOf(w[3]) : std::nullopt;
        if (!begin || !end) return false;
        FcRange* range = FcRangeCreateDouble(*begin, *end);
        if (range == nullptr) return false;
        v.type = FcTypeRange;
        v.u.r = range;
        const bool ok = FcPatternAdd(p, object, v, FcTrue);
        FcRangeDestroy(range);
        return ok;
    }
    default: return false;
    }
}

}  // namespace

std::string HexText(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '\0');
    char* at = out.data();
    for (unsigned char c : bytes) {
        *at++ = digits[c >> 4];
        *at++ = digits[c & 15];
    }
    return out;
}

std::optional<std::string> FromHexText(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out[i / 2] = static_cast<char>(hi << 4 | lo);
    }
    return out;
}

std::optional<std::string> PatternText(FcPattern* pattern) {
    std::string out;
    FcPatternIter it;
    FcPatternIterStart(pattern, &it);
    if (!FcPatternIterIsValid(pattern, &it)) return out;
    do {
        const char* object = FcPatternIterGetObject(pattern, &it);
        const int count = FcPatternIterValueCount(pattern, &it);
        for (int k = 0; k < count; ++k) {
            FcValue v;
            if (FcPatternIterGetValue(pattern, &it, k, &v, nullptr) != FcResultMatch) return std::nullopt;
            out += object;
            out += ' ';
            if (!AddValueText(out, v)) return std::nullopt;
            out += '\n';
        }
    } while (FcPatternIterNext(pattern, &it));
    return out;
}

FcPattern* PatternFromText(std::string_view text) {
    FcPattern* p = FcPatternCreate();
    if (p == nullptr) return nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;
        const std::vector<std::string_view> words = Words(text.substr(0, end));
        text.remove_prefix(end + 1);
        const std::string object(words[0]);
        if (object.empty() || !AddValueOf(p, object.c_str(), words)) {
            FcPatternDestroy(p);
            return nullptr;
        }
    }
    if (!text.empty()) {
        FcPatternDestroy(p);
        return nullptr;
    }
    return p;
}

}  // namespace ui::display
