// The outputs and how dense they are. The look is drawn for one density,
// taken at start from the densest output (its integer scale, or the
// fractional one its logical size gives); each surface states that density
// to the compositor (a viewport, else the buffer's scale), which shows it
// at the right size on any output.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/display/pixel/density.h"
#include "app/ui/display/pixel/raster/freetype_fonts.h"

#include "app/ui/display/wayland/wayland_driver.h"

namespace ui::display {

namespace {

void Geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
              const char*, std::int32_t) {}

template <typename Output>
void Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0)
        static_cast<Output*>(data)->mode = {ScreenSide(width), ScreenSide(height)};
}

// A screen that changes once the program runs is laid out afresh.
template <typename Output>
void Done(void* data, wl_output*) {
    static_cast<Output*>(data)->Changed();
}

template <typename Output>
void Scale(void* data, wl_output*, std::int32_t factor) {
    static_cast<Output*>(data)->scale = std::clamp(factor, 1, kMostScale);
}

void Name(void*, wl_output*, const char*) {}
void Description(void*, wl_output*, const char*) {}

void LogicalPosition(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}

template <typename Output>
void LogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    static_cast<Output*>(data)->logical = {ScreenSide(width), ScreenSide(height)};
}

template <typename Output>
void XdgDone(void* data, zxdg_output_v1*) {
    static_cast<Output*>(data)->Changed();
}
void XdgName(void*, zxdg_output_v1*, const char*) {}
void XdgDescription(void*, zxdg_output_v1*, const char*) {}

}  // namespace

const wl_surface_listener WaylandDriver::kSurface = {&WaylandDriver::SurfaceEnter, &WaylandDriver::SurfaceLeave};
const wp_fractional_scale_v1_listener WaylandDriver::kFractional = {&WaylandDriver::PreferredScale};

void WaylandDriver::AddOutput(wl_output* output, std::uint32_t name) {
    static const wl_output_listener kListener = {&Geometry, &Mode<Output>, &Done<Output>, &Scale<Output>, &Name,
                                                 &Description};
    auto o = std::make_unique<Output>();
    o->driver = this;
    o->output = output;
    o->name = name;
    wl_output_add_listener(output, &kListener, o.get());
    WatchOutput(*o);
    m_outputs.push_back(std::move(o));
}

void WaylandDriver::WatchOutput(Output& o) {
    static const zxdg_output_v1_listener kListener = {&LogicalPosition, &LogicalSize<Output>, &XdgDone<Output>, &XdgName,
                                                      &XdgDescription};
    if (m_globals.outputManager == nullptr || o.xdg != nullptr) return;
    o.xdg = zxdg_output_manager_v1_get_xdg_output(m_globals.outputManager, o.output);
    zxdg_output_v1_add_listener(o.xdg, &kListener, &o);
}

void WaylandDriver::Output::Changed() {
    // Windows on it may be drawn at another density now.
    if (driver->m_look != nullptr) driver->RescaleAll();
    const Size now = logical.cx > 0 ? logical : mode;
    if (now.cx == told.cx && now.cy == told.cy) return;
    const bool first = told.cx == 0;
    told = now;
    // What the outputs say at start is the start's screen, not a change.
    if (first || driver->m_look == nullptr) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    driver->Push(std::move(e));
}

void WaylandDriver::RemoveOutput(std::uint32_t name) {
    const auto it = std::find_if(m_outputs.begin(), m_outputs.end(), [name](const auto& o) { return o->name == name; });
    if (it == m_outputs.end()) return;
    wl_output* gone = (*it)->output;
    for (auto& [id, w] : m_windows) std::erase(w.outputs, gone);
    if ((*it)->xdg != nullptr) zxdg_output_v1_destroy((*it)->xdg);
    if (wl_output_get_version(gone) >= WL_OUTPUT_RELEASE_SINCE_VERSION) wl_output_release(gone);
    else wl_output_destroy(gone);
    m_outputs.erase(it);
}

double WaylandDriver::OutputDensity(const Output& o) {
    // A logical size smaller than the mode is a fractional scale (a rotated
    // output swaps the two).
    if (o.logical.cx > 0 && o.mode.cx > 0) {
        const int mode = std::max(o.mode.cx, o.mode.cy), logical = std::max(o.logical.cx, o.logical.cy);
        return static_cast<double>(mode) / logical;
    }
    return o.scale;
}

double WaylandDriver::StartDensity() const {
    double densest = 1;
    for (const auto& o : m_outputs) densest = std::max(densest, OutputDensity(*o));
    // Quarter steps at most: what compositors offer, and sharp enough.
    return std::clamp(std::round(densest * 4) / 4, 1.0, 8.0);
}

double WaylandDriver::WantedScale(const TopWindow& w) const {
    double density = 0;
    if (w.preferredScale120 > 0 && w.viewport != nullptr) {
        // The compositor's own scale, as it is: a step off it is blurred.
        return std::clamp(w.preferredScale120 / 120.0 / m_density, 0.5, 4.0);
    }
    if (w.preferredScale120 > 0) {
        density = w.preferredScale120 / 120.0;
    } else {
        // On no output yet (a new window), for the densest there is.
        for (const auto& o : m_outputs)
            if (w.outputs.empty() || std::find(w.outputs.begin(), w.outputs.end(), o->output) != w.outputs.end())
                density = std::max(density, OutputDensity(*o));
    }
    if (density <= 0) return w.renderScale;
    const double scale = std::clamp(std::round(density / m_density * 4) / 4, 0.5, 4.0);
    // A buffer's scale is a whole number: without a viewporter only whole steps.
    return w.viewport != nullptr ? scale : std::max(1.0, std::round(scale));
}

void WaylandDriver::Rescale(TopWindow& w) {
    const double scale = WantedScale(w);
    if (scale == w.renderScale) return;
    w.renderScale = scale;
    Fit(w);
    InputEvent e;
    e.kind = InputEvent::Kind::Repaint;
    Push(std::move(e));
}

void WaylandDriver::RescaleAll() {
    for (auto& [id, w] : m_windows)
        if (w.surface != nullptr) Rescale(w);
}

FontSet* WaylandDriver::FontsAt(double scale) {
    if (scale == 1) return nullptr;
    const int pixels = std::max(1, static_cast<int>(std::lround(m_fontPixels * scale)));
    auto& fonts = m_scaledFonts[pixels];
    if (fonts == nullptr) fonts = OpenFreeTypeFonts(pixels, "raster-" + std::to_string(pixels));
    return fonts.get();
}

void WaylandDriver::SurfaceEnter(void* data, wl_surface* surface, wl_output* output) {
    auto* d = static_cast<WaylandDriver*>(data);
    TopWindow* w = d->FromSurface(surface);
    if (w == nullptr || std::find(w->outputs.begin(), w->outputs.end(), output) != w->outputs.end()) return;
    w->outputs.push_back(output);
    d->Rescale(*w);
}

void WaylandDriver::SurfaceLeave(void* data, wl_surface* surface, wl_output* output) {
    auto* d = static_cast<WaylandDriver*>(data);
    if (TopWindow* w = d->FromSurface(surface)) {
        std::erase(w->outputs, output);
        d->Rescale(*w);
    }
}

void WaylandDriver::PreferredScale(void* data, wp_fractional_scale_v1* fractional, std::uint32_t scale120) {
    auto* d = static_cast<WaylandDriver*>(data);
    for (auto& [id, w] : d->m_windows) {
        if (w.fractional != fractional) continue;
        w.preferredScale120 = static_cast<int>(std::min<std::uint32_t>(scale120, kMostScale * 120));
        d->Rescale(w);
        return;
    }
}

}  // namespace ui::display
