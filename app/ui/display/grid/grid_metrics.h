// The metrics of a screen of cells, shared by the terminal and headless
// drivers: 1 column per 3 horizontal dialog units, 1 row per 8 vertical ones.
#pragma once

#include "app/ui/display/driver.h"

namespace ui::display::grid {

constexpr BaseUnits kBaseUnits{1, 3, 1, 8};
constexpr FrameMetrics kFrame{1, 1, 1, 1};
constexpr Size kIconSize{6, 3};
constexpr int kFieldInset = 1;
constexpr int SingleLineTop(int height) { return (height - 1) / 2; }

}  // namespace ui::display::grid
