// Draws the primitives in the pixel look into a surface's buffer, through
// the shared pixel painter over a memory canvas, and the frame where the
// driver frames its windows itself: the caption, its system-menu box and
// minimise box, which the look lays out.
#pragma once

#include "app/ui/display/painter.h"
#include "app/ui/display/pixel/font_set.h"
#include "app/ui/display/pixel/pixel_painter.h"
#include "app/ui/display/pixel/raster/raster_canvas.h"
#include "app/ui/display/pixel/text_runs.h"
#include "app/ui/display/wayland/wayland_buffers.h"
#include "app/ui/display/wayland/wayland_look.h"
#include "app/ui/display/wayland/wayland_rescaled_canvas.h"

namespace ui::display {

class WaylandPainter final : public Painter {
public:
    WaylandPainter(FontSet& fonts, const WaylandLook& look);

    // Paints a window laid out `window` large, its client area at `client`,
    // only inside clip (all in the layout's units, from the window's
    // corner), into pixels `scale` times as dense, with fonts at that size
    // (null at 1); into nothing when target is null.
    void Begin(PixelRows* target, Size window, Rect client, Rect clip, double scale, FontSet* scaledFonts);
    void End();

    void Face(Rect r) override;
    void WindowFrame(Rect window, const FrameLook& look) override;
    void PushButton(Rect r, std::string_view text, const ButtonLook& look) override;
    void Text(Rect r, std::string_view text, const TextLook& look) override;
    void GroupFrame(Rect r, std::string_view text) override;
    void EditField(Rect r, const EditLook& look) override;
    void ListBox(Rect r, const ListLook& look) override;
    void Icon(Point at, const IconResource* icon) override;
    void MarkIcon(Rect r, IconMark mark) override;
    void Menu(Rect r, const MenuLook& look) override;

private:
    // The canvas on the client area, or on the whole buffer for the frame.
    void OnClient();
    void OnWindow();
    void Fill(Rect r, unsigned rgb);
    void Fill(const std::vector<PixelFill>& fills);
    void Box(Rect r);

    FontSet& m_fonts;
    const WaylandLook& m_look;
    RasterCanvas m_raster;
    RescaledCanvas m_canvas{m_raster};
    PixelPainter m_pixel;
    TextRuns m_text;
    PixelRows* m_target = nullptr;
    Rect m_client;  // in the layout's units
    Rect m_clip;    // in the layout's units
};

}  // namespace ui::display
