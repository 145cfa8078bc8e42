// An icon image: 16-colour palette indices and a transparency mask.
#pragma once

#include <cstdint>

#include "app/ui/display/painter.h"

namespace ui::display {

struct IconImage {
    int width;
    int height;
    const char* rows;  // width * height characters, row after row: 0-9 and A-F index the palette, . is transparent
    const std::uint32_t* palette;  // 16 entries, 0xRRGGBB

    bool Transparent(int pixel) const { return rows[pixel] == '.'; }
    int Index(int pixel) const {
        const char c = rows[pixel];
        return c <= '9' ? c - '0' : c - 'A' + 10;
    }
    std::uint32_t Colour(int pixel) const { return palette[Index(pixel)]; }
};

struct IconResource {
    IconImage large;  // 32 by 32
    IconImage small;  // 16 by 16
    // A few cells of text art for a terminal.
    const char* const* cells;
    int cellWidth;
    int cellHeight;
    // The platform's own message-box icons carry a mark instead of images.
    IconMark mark = IconMark::NoMark;
};

}  // namespace ui::display
