// Fonts of fixed advance for the looks under test: 7 pixels a byte, lines
// of 15.
#pragma once

#include <string_view>

#include "app/ui/display/pixel/text_measure.h"

namespace ui::display::test {

class FixedMeasure final : public TextMeasure {
public:
    int TextWidth(std::string_view text) override { return 7 * static_cast<int>(text.size()); }
    int LineHeight() const override { return 15; }
};

}  // namespace ui::display::test
