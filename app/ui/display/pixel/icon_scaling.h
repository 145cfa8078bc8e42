// An icon image at a whole multiple of its size, as ARGB pixels, which
// every pixel driver puts up in its own way.
#pragma once

#include <cstdint>
#include <vector>

#include "app/ui/display/icon_image.h"

namespace ui::display {

struct ScaledIcon {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // row after row; 0 where transparent, else opaque

    bool Opaque(int x, int y) const { return (At(x, y) >> 24) != 0; }
    std::uint32_t Rgb(int x, int y) const { return At(x, y) & 0xFFFFFFu; }
    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

// Each of the image's pixels becomes a square of scale by scale.
ScaledIcon ScaleIcon(const IconImage& img, int scale = 1);

}  // namespace ui::display
