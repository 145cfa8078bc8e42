// The pointer's image from the cursor theme (XCURSOR_THEME, XCURSOR_SIZE),
// at the scale of the window under it: the arrow, or the text beam over a
// field the user types into.
#pragma once

#include <wayland-client.h>

#include <cstdint>

struct wl_cursor_theme;

namespace ui::display {

enum class CursorShape { Arrow, TextBeam };

class WaylandCursor {
public:
    WaylandCursor(wl_compositor* compositor, wl_shm* shm);
    ~WaylandCursor();
    WaylandCursor(const WaylandCursor&) = delete;
    WaylandCursor& operator=(const WaylandCursor&) = delete;

    // Shows shape for a pointer that entered with serial; nothing is sent
    // when it shows already.
    void Show(wl_pointer* pointer, std::uint32_t serial, CursorShape shape, int scale);

private:
    wl_cursor_theme* Theme(int scale);

    wl_shm* m_shm;
    wl_surface* m_surface = nullptr;
    wl_cursor_theme* m_theme = nullptr;
    int m_themeScale = 0;
    // What was set last, so that motion sends nothing while it stays.
    wl_pointer* m_shownOn = nullptr;
    std::uint32_t m_shownSerial = 0;
    CursorShape m_shown = CursorShape::Arrow;
    int m_shownScale = 0;
};

}  // namespace ui::display
