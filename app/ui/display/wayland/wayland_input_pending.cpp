// Until the seat's input side is here: a seat that reports nothing.
#include "app/ui/display/wayland/wayland_input.h"

namespace ui::display {

namespace {

class NoInput final : public WaylandInput {
public:
    std::optional<std::chrono::steady_clock::time_point> Due() const override { return std::nullopt; }
    void Elapsed() override {}
    void AddFds(std::vector<pollfd>&) override {}
    void FdsReady(std::span<const pollfd>) override {}
    std::uint32_t LastSerial() const override { return 0; }
    wl_surface* KeyboardSurface() const override { return nullptr; }
    void SurfaceGone(wl_surface*) override {}
    void SetClipboard(const std::string&) override {}
    bool Clipboard(std::string&) override { return false; }
    void SetSelection(const std::string&) override {}
};

}  // namespace

std::unique_ptr<WaylandInput> OpenWaylandInput(WaylandHost&, wl_seat*) { return std::make_unique<NoInput>(); }

}  // namespace ui::display
