// The dialog font as the Wayland driver measures it.
#pragma once

#include <memory>
#include <string_view>

#include "app/ui/display/pixel/text_measure.h"

namespace ui::display {

class WaylandFonts final : public TextMeasure {
public:
    // The dialog font at a size in pixels; null when none can be opened.
    static std::unique_ptr<WaylandFonts> Open(int pixelSize);
    int TextWidth(std::string_view text) override;
    int LineHeight() const override { return m_lineHeight; }

private:
    explicit WaylandFonts(int pixelSize);
    int m_pixelSize;
    int m_lineHeight;
};

}  // namespace ui::display
