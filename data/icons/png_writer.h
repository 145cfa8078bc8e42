// A minimal PNG encoder for the icon tool: 8-bit RGBA, stored (uncompressed)
// deflate blocks, which every reader accepts and which need no library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icons {

// rgba holds width * height pixels, 4 bytes each, row after row.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace icons
