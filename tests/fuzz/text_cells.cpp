// Any bytes put on a row of cells, in UTF-8 or a character set that lacks
// most of Unicode, then other bytes over them. No cell may hold invalid
// UTF-8 or a control, format, direction or unprintable code point; each
// cell is one column wide but for a wide character and its right half, as
// the C library's wcwidth says; the columns taken are what TextWidth says;
// text that fits shows whole, and nothing is written outside its columns.
#include <fuzzer/FuzzedDataProvider.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "app/ui/display/grid/cell_grid.h"
#include "app/ui/text/text.h"
#include "tests/fuzz/report.h"
#include "tests/fuzz/text_source.h"
#include "tests/fuzz/utf8_oracle.h"

namespace {

using ui::display::Cell;
using ui::display::CellGrid;
using ui::display::CellRole;
using fuzz_oracle::Decode;
using fuzz_oracle::IsFormat;
using fuzz_oracle::Quoted;
using fuzz_report::Check;
using fuzz_text::SomeText;

void Check(bool ok, const char* what, int x) {
    if (!ok) fuzz_report::Fail(std::string(what) + " at column " + std::to_string(x));
}

int Wcwidth(char32_t cp) { return ::wcwidth(static_cast<wchar_t>(cp)); }

bool Latin1(char32_t cp) { return cp < 0x100; }
bool Ascii(char32_t cp) { return cp < 0x80; }

// A mark that a full cell may have had to drop.
bool IsMark(char32_t cp) { return cp >= 0xA0 && Wcwidth(cp) == 0 && !IsFormat(cp); }

// Every cell of the row on its own and beside its neighbours.
// setEnd: the first code point past the character set.
void CheckRow(const CellGrid& grid, char32_t setEnd) {
    for (int x = 0; x < grid.Cols(); ++x) {
        const Cell& c = grid.At(x, 0);
        if (c.IsRightHalf()) {
            Check(c.Text().empty(), "a right half holds bytes", x);
            Check(x > 0 && grid.At(x - 1, 0).width == 2, "a right half without its wide character", x);
            continue;
        }
        Check(c.width == 1 || c.width == 2, "a cell of no width", x);
        Check(c.width == 1 || (x + 1 < grid.Cols() && grid.At(x + 1, 0).IsRightHalf()),
              "a wide character without its right half", x);
        const std::string_view t = c.Text();
        Check(!t.empty(), "an empty cell", x);
        std::size_t pos = 0;
        for (bool first = true; pos < t.size(); first = false) {
            char32_t cp;
            Check(Decode(t, pos, cp), "invalid UTF-8 in a cell", x);
            Check(cp < setEnd, "a character the character set lacks", x);
            Check(Wcwidth(cp) >= 0, "a control or unprintable character in a cell", x);
            Check(!IsFormat(cp), "a format or direction character in a cell", x);
            if (first) Check(Wcwidth(cp) == c.width, "a cell's width is not its character's", x);
            else Check(IsMark(cp), "a cell holds more than a character and its marks", x);
        }
    }
}

// The cells of [from, to) read back as the text's visible form, but for
// marks that a full cell dropped.
void CheckShownWhole(const CellGrid& grid, int from, int to, const std::string& shown) {
    std::size_t pos = 0;
    for (int x = from; x < to; ++x) {
        const std::string_view t = grid.At(x, 0).Text();
        Check(std::string_view(shown).substr(pos, t.size()) == t, "the cells do not read as the text", x);
        pos += t.size();
        // A full cell drops the mark that does not fit and every one after it.
        bool dropping = false;
        for (std::size_t next = pos; t.size() > 0 && next < shown.size();) {
            char32_t cp;
            if (!Decode(shown, next, cp) || !IsMark(cp)) break;
            dropping = dropping || t.size() + (next - pos) > Cell::kCapacity;
            if (!dropping) break;
            pos = next;
        }
    }
    Check(pos == shown.size(), "the cells lost part of the text", to);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // wcwidth answers for Unicode only in a UTF-8 locale.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        std::fprintf(stderr, "text cells: no C.UTF-8 locale\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int cols = in.ConsumeIntegralInRange(1, 90);
    const int set = in.ConsumeIntegralInRange(0, 2);
    const char32_t setEnd = set == 0 ? 0x110000 : set == 1 ? 0x100 : 0x80;
    CellGrid grid(cols, 1);
    if (set == 1) grid.SetCanShow(Latin1);
    if (set == 2) grid.SetCanShow(Ascii);

    const int x0 = in.ConsumeIntegralInRange(0, cols);
    const int limitX = in.ConsumeIntegralInRange(0, cols + 2);
    const std::string text = SomeText(in, 80);
    fuzz_report::Step() = "putting " + Quoted(text) + " at " + std::to_string(x0) + " up to " + std::to_string(limitX) +
             " in " + std::to_string(cols) + " columns, character set " + std::to_string(set);
    const int x1 = grid.PutText(x0, 0, text, 0, CellRole::Field, limitX);
    const int width = grid.TextWidth(text);
    Check(x1 >= x0 && (x1 == x0 || x1 <= limitX), "put past its limit", x1);
    if (x0 + width <= limitX) Check(x1 - x0 == width, "the columns taken are not the text's width", x1);
    for (int x = 0; x < cols; ++x)
        if (x < x0 || x >= x1) Check(grid.At(x, 0) == Cell{}, "a cell changed outside the text's columns", x);
    CheckRow(grid, setEnd);
    if (set == 0 && x0 + width <= std::min(limitX, cols)) CheckShownWhole(grid, x0, x1, ui::text::VisibleText(text));

    // Other text over it, from anywhere: wide characters cut in half leave
    // no half behind.
    const int x2 = in.ConsumeIntegralInRange(0, cols);
    const std::string over = SomeText(in, 80);
    fuzz_report::Step() += ", then " + Quoted(over) + " at " + std::to_string(x2);
    grid.PutText(x2, 0, over, 0, CellRole::Field, cols);
    CheckRow(grid, setEnd);
    return 0;
}
