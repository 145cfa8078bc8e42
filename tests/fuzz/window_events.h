// The window manager's requests, as the targets that drive whole windows
// send them: to one of the top-level windows there are.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/display/input_event.h"
#include "app/ui/user/window.h"

namespace fuzz_window {

// A close, iconify, restore, activate, move or repaint for one of the
// windows, and what it was, for the report; none when no window is open.
inline std::optional<ui::display::InputEvent> SomeWindowEvent(FuzzedDataProvider& in, std::string& said) {
    using Kind = ui::display::InputEvent::Kind;
    const std::vector<ui::HWND> tops = ui::EnumTopLevelWindows();
    if (tops.empty()) return std::nullopt;
    static constexpr Kind kKinds[] = {Kind::Close, Kind::Iconify, Kind::Restore,
                                      Kind::Activate, Kind::Moved, Kind::Repaint};
    ui::display::InputEvent e;
    e.kind = in.PickValueInArray(kKinds);
    e.window = reinterpret_cast<std::uintptr_t>(tops[in.ConsumeIntegralInRange<std::size_t>(0, tops.size() - 1)]);
    e.pt = {in.ConsumeIntegralInRange(-100, 100), in.ConsumeIntegralInRange(-50, 50)};
    said = " window event " + std::to_string(static_cast<int>(e.kind)) + " at " + std::to_string(e.pt.x) + "," +
           std::to_string(e.pt.y);
    return e;
}

}  // namespace fuzz_window
