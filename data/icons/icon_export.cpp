// Draws the desktop's icons from the program's own icon data, so the picture
// has one source: PNGs at the icon theme's sizes, each from the largest
// image whose size divides it, scaled by a whole multiple so that pixel art
// stays sharp. (The scalable icon is drawn as shapes, data/icons/quolt.svg.)
// Usage: quolt_icon_export OUTPUT_DIR NAME
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "data/icons/png_writer.h"
#include "res/resources.h"

namespace {

using ui::display::IconImage;

const int kSizes[] = {16, 32, 48, 64, 128};

std::vector<std::uint8_t> Scaled(const IconImage& img, int factor) {
    const int w = img.width * factor, h = img.height * factor;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int pixel = (y / factor) * img.width + x / factor;
            if (img.Transparent(pixel)) continue;
            const std::uint32_t c = img.Colour(pixel);
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            out[0] = static_cast<std::uint8_t>(c >> 16);
            out[1] = static_cast<std::uint8_t>(c >> 8);
            out[2] = static_cast<std::uint8_t>(c);
            out[3] = 0xFF;
        }
    return rgba;
}

bool MakeDirs(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at)
        if (at == path.size() || path[at] == '/')
            if (mkdir(path.substr(0, at).c_str(), 0755) != 0 && errno != EEXIST) return false;
    return true;
}

bool Write(const std::string& dir, const std::string& file, const std::string& bytes) {
    if (!MakeDirs(dir)) return false;
    std::ofstream out(dir + "/" + file, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR NAME\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1], name = argv[2];
    const IconImage& large = kMainFrameIcon.large;
    const IconImage& small = kMainFrameIcon.small;
    for (const int size : kSizes) {
        const IconImage& img = size % large.width == 0 ? large : small;
        if (size % img.width != 0) {
            std::fprintf(stderr, "%s: no image divides %d pixels\n", argv[0], size);
            return 1;
        }
        const std::string dir = out + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!Write(dir, name + ".png", icons::EncodePng(size, size, Scaled(img, size / img.width)))) {
            std::perror((dir + "/" + name + ".png").c_str());
            return 1;
        }
    }
    return 0;
}
