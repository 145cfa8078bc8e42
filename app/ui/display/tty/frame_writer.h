// The bytes of one frame for the terminal, gathered in one buffer and
// written with one write: cursor moves, looks and characters in the
// terminal's own sequences (terminfo), in the locale's character set. A frame
// reaches the terminal whole, however slow the line, and costs one system
// call where a curses update flushes at every cursor move. Needs the
// terminal's description set up (setupterm) first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/display/geometry.h"
#include "app/ui/display/grid/cell_grid.h"
#include "app/ui/display/tty/cell_styles.h"

namespace ui::display {

class FrameWriter {
public:
    explicit FrameWriter(bool utf8);
    // Cells coloured by their role, where the terminal has colours.
    void UseColours(bool on);

    // Bytes that go out ahead of the next frame.
    void Prefix(std::string_view bytes) { m_out += bytes; }
    // Starts a frame on a screen of cols by rows; clear: the screen is
    // cleared first, for a frame that writes every cell.
    void Begin(int cols, int rows, bool clear);
    void Put(int x, int y, const Cell& cell);
    // ASCII text at x, y in bold, in the terminal's own colours: a notice
    // that is no cell of the grid. Cut at the right margin.
    void PutPlainBold(int x, int y, std::string_view ascii);
    // Ends the frame with the cursor shown at the caret, or hidden, and the
    // terminal's look plain, and writes it. False when the terminal took
    // no more.
    bool End(const std::optional<Point>& caret, int fd);
    // Something else wrote to the terminal: where the cursor is, whether it
    // shows and the look are no longer known.
    void Forget();

private:
    void PutNow(int x, int y, const Cell& cell);
    void FlushBlanks();
    void MoveTo(int x, int y);
    void SetLook(const Cell& cell);
    void Colours(const TermLook& look);
    void PutInLocale(std::string_view ch);
    void Cursor(bool visible);

    bool m_colour = false;
    CellStyles m_styles{false};
    bool m_utf8;
    bool m_skipLastCell;  // writing the bottom right cell would scroll the screen
    std::string m_out;
    int m_cols = 0, m_rows = 0;
    int m_x = -1, m_y = -1;  // the cursor, -1 where unknown
    int m_cursorShown = 0;   // 1 shown, 0 hidden (as taking the screen over leaves it), -1 unknown
    bool m_lookKnown = false;
    TermLook m_look;
    bool m_lineSet = false;  // the line-drawing set is on
    // Blank cells of one look in a row, not yet written: a long run is
    // erased rather than written out.
    Cell m_blank;
    int m_blankX = 0, m_blankY = 0, m_blanks = 0;
    bool m_eraseBlanks;  // erasing fills with the background colour
    // The terminal's sequences, empty where it has none.
    std::string m_cup, m_clear, m_plain, m_plainColours, m_bold, m_reverse, m_underline, m_dim, m_show, m_hide, m_lineOn,
        m_lineOff, m_lineChars, m_eraseChars, m_eraseLine, m_foreground, m_background;
};

}  // namespace ui::display
