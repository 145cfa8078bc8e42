#include "app/ui/display/text.h"

#include <cstdio>

namespace ui::display {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of a valid sequence at pos, or 0.
std::size_t ValidSequence(std::string_view t, std::size_t pos) {
    const auto c = static_cast<unsigned char>(t[pos]);
    std::size_t n;
    unsigned long cp;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    else return 0;
    if (pos + n > t.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto d = static_cast<unsigned char>(t[pos + i]);
        if (!IsContinuation(d)) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are invalid.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

}  // namespace

std::size_t CharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const std::size_t n = ValidSequence(text, pos);
    return n == 0 ? 1 : n;
}

std::size_t PrevCharStart(std::string_view text, std::size_t pos) {
    if (pos == 0) return 0;
    // A valid sequence ends here when one of up to four earlier starts covers pos.
    for (std::size_t back = 2; back <= 4 && back <= pos; ++back) {
        const std::size_t start = pos - back;
        if (ValidSequence(text, start) == back) return start;
    }
    return pos - 1;
}

std::size_t CutAtCharBoundary(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t n = CharLength(text, pos);
        if (pos + n > limit) break;
        pos += n;
    }
    return pos;
}

long DecodeChar(std::string_view text, std::size_t pos, std::size_t len) {
    if (ValidSequence(text, pos) != len) return -1;
    const auto c = static_cast<unsigned char>(text[pos]);
    if (len == 1) return c;
    unsigned long cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return static_cast<long>(cp);
}

std::string VisibleChar(std::string_view text, std::size_t pos, std::size_t len) {
    const long cp = DecodeChar(text, pos, len);
    const bool control = cp < 0 || cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) ||
                         cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
                         (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
    if (!control) return std::string(text.substr(pos, len));
    std::string out;
    char buf[24];
    if (cp < 0 || cp < 0x100) {
        for (std::size_t i = 0; i < len; ++i) {
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(text[pos + i]));
            out += buf;
        }
    } else {
        std::snprintf(buf, sizeof buf, "\\u%04lX", static_cast<unsigned long>(cp));
        out += buf;
    }
    return out;
}

std::string VisibleText(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = CharLength(text, pos);
        out += VisibleChar(text, pos, n);
        pos += n;
    }
    return out;
}

int CellWidth(std::string_view shown) {
    const long cp = DecodeChar(shown, 0, CharLength(shown, 0));
    if ((cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
        (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
        (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1F64F) ||
        (cp >= 0x1F900 && cp <= 0x1F9FF) || (cp >= 0x20000 && cp <= 0x3FFFD))
        return 2;
    return 1;
}

int VisibleWidth(std::string_view text) {
    int width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = CharLength(text, pos);
        const std::string shown = VisibleChar(text, pos, n);
        const bool escaped = shown != text.substr(pos, n);
        width += escaped ? static_cast<int>(shown.size()) : CellWidth(shown);
        pos += n;
    }
    return width;
}

std::vector<std::string> WrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        do {
            if (measure(para) <= width) {
                lines.emplace_back(para);
                break;
            }
            std::size_t fit = 0, lastBlank = std::string_view::npos;
            for (std::size_t pos = 0; pos < para.size();) {
                const std::size_t n = CharLength(para, pos);
                if (measure(para.substr(0, pos + n)) > width) break;
                if (para[pos] == ' ') lastBlank = pos;
                pos += n;
                fit = pos;
            }
            if (fit == 0) fit = CharLength(para, 0);
            const std::size_t end = lastBlank != std::string_view::npos && lastBlank > 0 ? lastBlank : fit;
            lines.emplace_back(para.substr(0, end));
            para = para.substr(end);
            while (!para.empty() && para[0] == ' ') para.remove_prefix(1);
        } while (!para.empty());
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

MnemonicText StripMnemonic(std::string_view text) {
    MnemonicText out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && out.marked == std::string::npos) out.marked = out.text.size();
        }
        out.text += text[i];
    }
    return out;
}

char MnemonicChar(std::string_view text) {
    const MnemonicText m = StripMnemonic(text);
    if (m.marked == std::string::npos) return 0;
    const char c = m.text[m.marked];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace ui::display
