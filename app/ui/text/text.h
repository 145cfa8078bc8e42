// 8-bit text held as UTF-8: character and cluster boundaries, widths, and
// the visible form in which what cannot be shown plainly is escaped, never
// written raw.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::text {

// Length of the character starting at pos: a valid UTF-8 sequence, or 1 for
// a byte that does not start one.
std::size_t CharLength(std::string_view text, std::size_t pos);

// Start of the character that ends at pos.
std::size_t PrevCharStart(std::string_view text, std::size_t pos);

// Decoded code point of a valid sequence at pos, or -1.
long DecodeChar(std::string_view text, std::size_t pos, std::size_t len);

// Appends a code point in UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// A byte that is a printable ASCII character: a column on a grid, never
// escaped.
inline bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

// ClusterLength where the text at pos is not ASCII followed by ASCII.
std::size_t ClusterLengthOfOther(std::string_view text, std::size_t pos);

// A cluster is a printable character with the marks that follow it (code
// points of width 0 that are not format characters); anything else is a
// cluster of one character, or of one invalid byte. The caret, deletions
// and cuts move by whole clusters, so a mark never leaves its character.
// Inline for the common case, on paths that walk text a byte at a time: an
// ASCII character before another (or the end) is a cluster alone, as no
// ASCII character is a mark.
inline std::size_t ClusterLength(std::string_view text, std::size_t pos) {
    auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (pos < text.size() && ascii(text[pos]) && (pos + 1 == text.size() || ascii(text[pos + 1]))) return 1;
    return ClusterLengthOfOther(text, pos);
}

// Start of the cluster that ends at pos.
std::size_t PrevClusterStart(std::string_view text, std::size_t pos);

// The longest prefix of at most limit bytes that does not cut a cluster.
std::size_t CutAtClusterBoundary(std::string_view text, std::size_t limit);

// Whether the output's character set holds a code point; null stands for
// UTF-8, which holds them all.
using CanShow = bool (*)(char32_t cp);

// One cell's worth of text as shown: a cluster as written, one column or
// two, or the escape of what cannot be shown plainly, such as "\x1B" for a
// control byte or an invalid byte, "\u200B" for a format character, an
// unprintable or unassigned code point, a mark with no character before it,
// or a character that the output's character set lacks.
struct ShownPiece {
    std::string_view text;  // valid until the next call of Next
    int width = 0;          // columns: the cluster's, or the escape's length
    bool escaped = false;
};

class ShownText {
public:
    explicit ShownText(std::string_view text, CanShow canShow = nullptr) : m_text(text), m_canShow(canShow) {}
    // The next piece; false at the end of the text.
    bool Next(ShownPiece& piece);

private:
    bool Shows(char32_t cp) const { return m_canShow == nullptr || cp < 0x80 || m_canShow(cp); }
    void Escape(std::size_t pos, std::size_t len, ShownPiece& piece);

    std::string_view m_text;
    CanShow m_canShow;
    std::size_t m_pos = 0;
    std::size_t m_escapeEnd = 0;  // the rest of a cluster shown escaped, mark by mark
    char m_escape[40] = {};
};

// The whole text as shown in UTF-8, or in the character set canShow stands
// for.
std::string VisibleText(std::string_view text, CanShow canShow = nullptr);

// A message for standard error, which reaches the user's terminal: every
// value from outside in it (an environment variable, a path) shown as the
// screen shows an answer, and in a locale whose character set is not UTF-8
// nothing but ASCII, since the terminal would read the rest in its own set.
std::string VisibleForErrors(std::string_view message);

// Columns of the text as shown.
int VisibleWidth(std::string_view text, CanShow canShow = nullptr);

// Columns one shown piece takes (1, or 2 for a wide character).
int CellWidth(std::string_view shownPiece);

// Whether terminals may draw a shown piece at another width than wcwidth's:
// emoji, whose widths changed between Unicode versions and follow their
// presentation, a presentation selector or keycap mark, skin tones and flag
// letters. A terminal driver places the cursor itself after such a piece.
bool WidthMayDiffer(std::string_view shownPiece);

// Breaks text into lines no wider than width, at blanks where it can and
// at line feeds; measure gives the width of a piece of text.
std::vector<std::string> WrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& measure);

// "&Name" shows as "Name" with N marked; "&&" shows as "&".
struct MnemonicText {
    std::string text;
    std::size_t marked = std::string::npos;  // byte offset of the marked character
};
MnemonicText StripMnemonic(std::string_view text);

// The marked letter, lower-cased, or 0.
char MnemonicChar(std::string_view text);

}  // namespace ui::text
