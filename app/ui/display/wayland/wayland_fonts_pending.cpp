// Until the shared raster font set is here: a fixed advance per byte.
#include "app/ui/display/wayland/wayland_fonts.h"

namespace ui::display {

std::unique_ptr<WaylandFonts> WaylandFonts::Open(int pixelSize) {
    return std::unique_ptr<WaylandFonts>(new WaylandFonts(pixelSize));
}

WaylandFonts::WaylandFonts(int pixelSize) : m_pixelSize(pixelSize), m_lineHeight(pixelSize * 6 / 5) {}

int WaylandFonts::TextWidth(std::string_view text) { return static_cast<int>(text.size()) * m_pixelSize / 2; }

}  // namespace ui::display
