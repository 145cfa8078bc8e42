#include "app/ui/display/wayland/wayland_cursor.h"

#include <wayland-cursor.h>

#include <cstdlib>

namespace ui::display {

namespace {

// The names themes give each shape, the freedesktop one or the X one first.
constexpr const char* kArrowNames[] = {"left_ptr", "default", "arrow"};
constexpr const char* kBeamNames[] = {"xterm", "text", "ibeam"};

int ThemeSize() {
    const char* size = std::getenv("XCURSOR_SIZE");
    const long n = size != nullptr ? std::strtol(size, nullptr, 10) : 0;
    return n > 0 && n <= 512 ? static_cast<int>(n) : 24;
}

wl_cursor* Find(wl_cursor_theme* theme, CursorShape shape) {
    if (shape == CursorShape::TextBeam)
        for (const char* name : kBeamNames)
            if (wl_cursor* c = wl_cursor_theme_get_cursor(theme, name)) return c;
    // A theme without a beam shows the arrow there.
    for (const char* name : kArrowNames)
        if (wl_cursor* c = wl_cursor_theme_get_cursor(theme, name)) return c;
    return nullptr;
}

}  // namespace

WaylandCursor::WaylandCursor(wl_compositor* compositor, wl_shm* shm)
    : m_shm(shm), m_surface(compositor != nullptr ? wl_compositor_create_surface(compositor) : nullptr) {}

WaylandCursor::~WaylandCursor() {
    if (m_theme != nullptr) wl_cursor_theme_destroy(m_theme);
    if (m_surface != nullptr) wl_surface_destroy(m_surface);
}

wl_cursor_theme* WaylandCursor::Theme(int scale) {
    if (m_theme != nullptr && m_themeScale == scale) return m_theme;
    if (m_theme != nullptr) wl_cursor_theme_destroy(m_theme);
    // A null name is the default theme; with none installed libwayland-cursor
    // has its own few shapes.
    m_theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), ThemeSize() * scale, m_shm);
    m_themeScale = scale;
    return m_theme;
}

void WaylandCursor::Show(wl_pointer* pointer, std::uint32_t serial, CursorShape shape, int scale) {
    if (m_surface == nullptr || m_shm == nullptr) return;
    // A buffer scale needs a version 3 surface.
    if (scale < 1 || wl_surface_get_version(m_surface) < WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) scale = 1;
    if (pointer == m_shownOn && serial == m_shownSerial && shape == m_shown && scale == m_shownScale) return;
    wl_cursor_theme* theme = Theme(scale);
    wl_cursor* cursor = theme != nullptr ? Find(theme, shape) : nullptr;
    if (cursor == nullptr || cursor->image_count == 0) return;
    wl_cursor_image* image = cursor->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (buffer == nullptr) return;
    // A theme without the size asked for gives its nearest; a buffer must
    // divide by its scale, so an odd one is shown at its own size.
    const int bufferScale = image->width % static_cast<unsigned>(scale) == 0 &&
                                    image->height % static_cast<unsigned>(scale) == 0
                                ? scale
                                : 1;
    const auto w = static_cast<std::int32_t>(image->width) / bufferScale;
    const auto h = static_cast<std::int32_t>(image->height) / bufferScale;
    wl_surface_set_buffer_scale(m_surface, bufferScale);
    wl_surface_attach(m_surface, buffer, 0, 0);
    wl_surface_damage(m_surface, 0, 0, w, h);
    wl_surface_commit(m_surface);
    wl_pointer_set_cursor(pointer, serial, m_surface, static_cast<std::int32_t>(image->hotspot_x) / bufferScale,
                          static_cast<std::int32_t>(image->hotspot_y) / bufferScale);
    m_shownOn = pointer;
    m_shownSerial = serial;
    m_shown = shape;
    m_shownScale = scale;
}

}  // namespace ui::display
