// A memory buffer of 32-bit pixels, 0xXXRRGGBB in native (little-endian)
// order as wl_shm's XRGB8888 and ARGB8888 lay them out; rows stride bytes
// apart.
#pragma once

#include <cstdint>

namespace ui::display {

struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // bytes from one row to the next

    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                static_cast<long>(y) * stride);
    }
};

}  // namespace ui::display
