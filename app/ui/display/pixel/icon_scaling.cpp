#include "app/ui/display/pixel/icon_scaling.h"

namespace ui::display {

ScaledIcon ScaleIcon(const IconImage& img, int scale) {
    ScaledIcon out;
    out.width = img.width * scale;
    out.height = img.height * scale;
    out.argb.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int i = y / scale * img.width + x / scale;
            out.argb.push_back(img.Transparent(i) ? 0u : 0xFF000000u | img.Colour(i));
        }
    return out;
}

}  // namespace ui::display
