#include "app/ui/text/text.h"

#include <langinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/ui/text/width/code_point_width.h"

namespace ui::text {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Length of a valid sequence at pos, or 0; its code point in *decoded.
std::size_t ValidSequence(std::string_view t, std::size_t pos, char32_t* decoded = nullptr) {
    const auto c = static_cast<unsigned char>(t[pos]);
    std::size_t n;
    unsigned long cp;
    if (c < 0x80) {
        if (decoded != nullptr) *decoded = c;
        return 1;
    }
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
    if (decoded != nullptr) *decoded = static_cast<char32_t>(cp);
    return n;
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decoded once: this is asked of every character measured or shown.
char32_t CodePointAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return kInvalid;
    char32_t cp;
    return ValidSequence(text, pos, &cp) == 0 ? kInvalid : cp;
}

// Control characters are never marks, though wcwidth gives NUL no width.
bool IsMark(char32_t cp) { return cp >= 0xA0 && CodePointWidth(cp) == 0 && !IsFormatChar(cp); }
bool IsBase(char32_t cp) { return CodePointWidth(cp) > 0 && !IsFormatChar(cp); }

// Code points whose drawn width terminals disagree on.
bool WidthUnsure(char32_t cp) {
    static constexpr struct {
        char32_t first, last;
    } kRanges[] = {
        {0x20E3, 0x20E3},    // the keycap mark
        {0x2300, 0x23FF},    // technical symbols, some of them emoji
        {0x2600, 0x27BF},    // symbols and dingbats, many of them emoji
        {0x2B00, 0x2BFF},    // arrows and stars, some of them emoji
        {0xFE0E, 0xFE0F},    // text and emoji presentation
        {0x1F000, 0x1FAFF},  // pictographs, emoji, flag letters, skin tones
    };
    for (const auto& r : kRanges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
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

long DecodeChar(std::string_view text, std::size_t pos, std::size_t len) {
    if (pos >= text.size() || ValidSequence(text, pos) != len) return -1;
    const auto c = static_cast<unsigned char>(text[pos]);
    if (len == 1) return c;
    unsigned long cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return static_cast<long>(cp);
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    char buf[4];
    std::size_t n;
    if (cp < 0x800) n = 2, buf[0] = static_cast<char>(0xC0 | (cp >> 6));
    else if (cp < 0x10000) n = 3, buf[0] = static_cast<char>(0xE0 | (cp >> 12));
    else n = 4, buf[0] = static_cast<char>(0xF0 | (cp >> 18));
    for (std::size_t i = 1; i < n; ++i) buf[i] = static_cast<char>(0x80 | ((cp >> (6 * (n - 1 - i))) & 0x3F));
    out.append(buf, n);
}

std::size_t ClusterLengthOfOther(std::string_view text, std::size_t pos) {
    std::size_t end = pos + CharLength(text, pos);
    if (!IsBase(CodePointAt(text, pos))) return end - pos;
    while (end < text.size() && IsMark(CodePointAt(text, end))) end += CharLength(text, end);
    return end - pos;
}

std::size_t PrevClusterStart(std::string_view text, std::size_t pos) {
    if (pos == 0) return 0;
    const std::size_t last = PrevCharStart(text, pos);
    if (!IsMark(CodePointAt(text, last))) return last;
    // Back over the marks to the character they follow; without one, each
    // mark is a cluster of its own.
    for (std::size_t start = last; start > 0;) {
        start = PrevCharStart(text, start);
        const char32_t cp = CodePointAt(text, start);
        if (!IsMark(cp)) return IsBase(cp) ? start : last;
    }
    return last;
}

std::size_t CutAtClusterBoundary(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t n = ClusterLength(text, pos);
        if (pos + n > limit) break;
        pos += n;
    }
    return pos;
}

void ShownText::Escape(std::size_t pos, std::size_t len, ShownPiece& piece) {
    const long cp = DecodeChar(m_text, pos, len);
    int n = 0;
    if (cp < 0xA0) {
        // Control characters and invalid bytes byte by byte, as they came.
        for (std::size_t i = 0; i < len; ++i)
            n += std::snprintf(m_escape + n, sizeof m_escape - static_cast<std::size_t>(n), "\\x%02X",
                               static_cast<unsigned char>(m_text[pos + i]));
    } else {
        n = std::snprintf(m_escape, sizeof m_escape, cp > 0xFFFF ? "\\U%08lX" : "\\u%04lX",
                          static_cast<unsigned long>(cp));
    }
    piece.text = std::string_view(m_escape, static_cast<std::size_t>(n));
    piece.width = n;
    piece.escaped = true;
}

bool ShownText::Next(ShownPiece& piece) {
    if (m_pos >= m_text.size()) return false;
    // Printable ASCII not followed by a mark, most of what is shown, is
    // shown as it is, one column.
    if (m_pos >= m_escapeEnd && IsPrintableAscii(m_text[m_pos]) &&
        (m_pos + 1 == m_text.size() || IsAscii(m_text[m_pos + 1]))) {
        piece.text = m_text.substr(m_pos, 1);
        piece.width = 1;
        piece.escaped = false;
        m_escapeEnd = ++m_pos;
        return true;
    }
    const std::size_t charLen = CharLength(m_text, m_pos);
    if (m_pos < m_escapeEnd) {
        Escape(m_pos, charLen, piece);
        m_pos += charLen;
        return true;
    }
    const std::size_t len = ClusterLength(m_text, m_pos);
    const char32_t base = CodePointAt(m_text, m_pos);
    if (!IsBase(base) || !Shows(base)) {
        Escape(m_pos, charLen, piece);
        m_escapeEnd = m_pos + len;
        m_pos += charLen;
        return true;
    }
    // The marks the character set lacks, and all after the first of them,
    // are shown escaped after their character.
    std::size_t end = m_pos + charLen;
    while (end < m_pos + len && Shows(CodePointAt(m_text, end))) end += CharLength(m_text, end);
    piece.text = m_text.substr(m_pos, end - m_pos);
    piece.width = CodePointWidth(base);
    piece.escaped = false;
    m_escapeEnd = m_pos + len;
    m_pos = end;
    return true;
}

std::string VisibleText(std::string_view text, CanShow canShow) {
    std::string out;
    ShownText shown(text, canShow);
    for (ShownPiece piece; shown.Next(piece);) out += piece.text;
    return out;
}

std::string VisibleForErrors(std::string_view message) {
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const CanShow asciiOnly = [](char32_t) { return false; };
    return VisibleText(message, utf8 ? nullptr : asciiOnly);
}

int VisibleWidth(std::string_view text, CanShow canShow) {
    if (std::all_of(text.begin(), text.end(), IsPrintableAscii)) return static_cast<int>(text.size());
    int width = 0;
    ShownText shown(text, canShow);
    for (ShownPiece piece; shown.Next(piece);) width += piece.width;
    return width;
}

int CellWidth(std::string_view shown) {
    return CodePointWidth(CodePointAt(shown, 0)) == 2 ? 2 : 1;
}

bool WidthMayDiffer(std::string_view shownPiece) {
    for (std::size_t pos = 0; pos < shownPiece.size(); pos += CharLength(shownPiece, pos))
        if (static_cast<unsigned char>(shownPiece[pos]) >= 0xE2 && WidthUnsure(CodePointAt(shownPiece, pos))) return true;
    return false;
}

std::vector<std::string> WrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        do {
            // Only the line being filled is measured, never the rest of the
            // paragraph: a long paragraph costs its length times a line's, not
            // its square.
            std::size_t fit = 0, lastBlank = std::string_view::npos;
            for (std::size_t pos = 0; pos < para.size();) {
                const std::size_t n = ClusterLength(para, pos);
                if (measure(para.substr(0, pos + n)) > width) break;
                if (para[pos] == ' ') lastBlank = pos;
                pos += n;
                fit = pos;
            }
            if (fit == para.size()) {
                lines.emplace_back(para);
                break;
            }
            if (fit == 0) fit = ClusterLength(para, 0);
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

}  // namespace ui::text
