// 8-bit text held as UTF-8: character boundaries, and the visible form in
// which control bytes and invalid UTF-8 are escaped, never shown raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

namespace ui::display {

// Length of the character starting at pos: a valid UTF-8 sequence, or 1 for
// a byte that does not start one.
std::size_t CharLength(std::string_view text, std::size_t pos);

// Start of the character that ends at pos.
std::size_t PrevCharStart(std::string_view text, std::size_t pos);

// The longest prefix of at most limit bytes that does not cut a character.
std::size_t CutAtCharBoundary(std::string_view text, std::size_t limit);

// One character as shown: itself when printable, else an escape such as
// "\x1B" for a control byte or an invalid byte.
std::string VisibleChar(std::string_view text, std::size_t pos, std::size_t len);

// The whole text as shown.
std::string VisibleText(std::string_view text);

// Terminal columns a shown character takes (1, or 2 for wide characters).
int CellWidth(std::string_view shownChar);

// Columns of VisibleText(text).
int VisibleWidth(std::string_view text);

// Decoded code point of a valid sequence at pos, or -1.
long DecodeChar(std::string_view text, std::size_t pos, std::size_t len);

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

}  // namespace ui::display
