// Where top-level windows stand: their stacking, and the layer's placing of
// them where the program places windows (centred, kept in the work area,
// put back where they were when the screen changes). Internal to app/ui/user.
#pragma once

#include <vector>

#include "app/ui/user/window_table.h"

namespace ui::detail {

struct PlacementState {
    std::vector<HWND> zOrder;  // top-level windows, bottom first
    bool replacing = false;    // moves that follow the screen, not the program
};

// Tells the driver the stacking of the top-level windows.
void ZOrderChanged();
void PlaceIconic(Window& w);
void ReplaceInWorkArea();
// The driver's frame changed from before: each framed window keeps its
// client area and takes the new frame around it, then goes back to its place.
void RefitFrames(display::FrameMetrics before);
void RememberHome(Window& w);
// Whether the program places top-level windows on this screen; where the
// compositor does, the layer centres, clamps and remembers nothing.
bool ProgramPlaces();

}  // namespace ui::detail
