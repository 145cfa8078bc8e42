// What the dialog font and the classic look's pixels become at a density,
// whatever screen states it.
#pragma once

namespace ui::display {

// The density the classic look is drawn for.
inline constexpr int kClassicDpi = 96;

// Device pixels per pixel of the look drawn for 96 dpi: a whole number, so
// that icons, edges and lines stay sharp (1 at 96 dpi, 2 at 192).
int LookScale(int dpi);

// The dialog font's size in pixels: 13 at 96 dpi.
int FontPixels(int dpi);

}  // namespace ui::display
