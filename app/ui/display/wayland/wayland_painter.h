// Draws the primitives in the pixel look into a surface's buffer, and the
// frame where the driver frames its windows itself.
#pragma once

#include "app/ui/display/painter.h"
#include "app/ui/display/wayland/wayland_buffers.h"
#include "app/ui/display/wayland/wayland_fonts.h"
#include "app/ui/display/wayland/wayland_look.h"

namespace ui::display {

class WaylandPainter final : public Painter {
public:
    WaylandPainter(WaylandFonts& fonts, const WaylandLook& look) : m_fonts(fonts), m_look(look) {}

    // Paints into pixels whose client origin lies at `origin`, only inside
    // clip (buffer coordinates); into nothing when target is null.
    void Begin(PixelRows* target, Point origin, Rect clip);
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
    void Fill(Rect r, unsigned rgb);
    void Fill(const std::vector<PixelFill>& fills);

    WaylandFonts& m_fonts;
    const WaylandLook& m_look;
    PixelRows* m_target = nullptr;
    Point m_origin;
    Rect m_clip;
};

}  // namespace ui::display
