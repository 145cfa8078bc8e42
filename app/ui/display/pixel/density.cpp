#include "app/ui/display/pixel/density.h"

#include <algorithm>

namespace ui::display {

int LookScale(int dpi) { return std::max(1, (dpi + kClassicDpi / 2) / kClassicDpi); }

int FontPixels(int dpi) { return std::max(1, (13 * dpi + kClassicDpi / 2) / kClassicDpi); }

}  // namespace ui::display
