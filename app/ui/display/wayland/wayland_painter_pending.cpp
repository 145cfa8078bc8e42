// Until the shared pixel painter is here: the look's fills, no text.
#include <algorithm>

#include "app/ui/display/wayland/wayland_painter.h"

namespace ui::display {

using namespace classic;

void WaylandPainter::Begin(PixelRows* target, Point origin, Rect clip) {
    m_target = target;
    m_origin = origin;
    m_clip = target != nullptr ? clip.Intersect({0, 0, target->width, target->height}) : Rect{};
}

void WaylandPainter::End() { m_target = nullptr; }

void WaylandPainter::Fill(Rect r, unsigned rgb) {
    if (m_target == nullptr) return;
    r = r.Offset(m_origin.x, m_origin.y).Intersect(m_clip);
    for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(m_target->data + y * m_target->stride + r.left, std::max(0, r.Width()), rgb);
}

void WaylandPainter::Fill(const std::vector<PixelFill>& fills) {
    for (const PixelFill& f : fills) Fill(f.r, f.rgb);
}

void WaylandPainter::Face(Rect r) { Fill(r, kFace); }

void WaylandPainter::WindowFrame(Rect window, const FrameLook& look) {
    if (look.iconic) return;
    Fill(window, kFace);
    Fill(m_look.Bevel(window, false, false));
    Fill(m_look.Caption(window), look.active ? kHighlight : kShadow);
    Fill(m_look.Bevel(m_look.SystemMenuBox(window), false, false));
    if (look.minimizeBox) Fill(m_look.Bevel(m_look.MinimizeBox(window), false, false));
}

void WaylandPainter::PushButton(Rect r, std::string_view, const ButtonLook& look) {
    Fill(r, kFace);
    Fill(look.pressed ? m_look.PressedButton(r) : m_look.Bevel(r, false, look.isDefault));
}

void WaylandPainter::Text(Rect, std::string_view, const TextLook&) {}

void WaylandPainter::GroupFrame(Rect r, std::string_view) { Fill(m_look.GroupFrame(r)); }

void WaylandPainter::EditField(Rect r, const EditLook& look) {
    Fill(r, look.enabled && !look.readOnly ? kWindow : kFace);
    Fill(m_look.Bevel(r, true, false));
}

void WaylandPainter::ListBox(Rect r, const ListLook&) {
    Fill(r, kWindow);
    Fill(m_look.Bevel(r, true, false));
}

void WaylandPainter::Icon(Point, const IconResource*) {}

void WaylandPainter::MarkIcon(Rect r, IconMark) { Fill(r, kHighlight); }

void WaylandPainter::Menu(Rect r, const MenuLook& look) {
    Fill(r, kFace);
    Fill(m_look.Bevel(r, false, false));
    if (look.highlighted >= 0) Fill(m_look.MenuItem(r, look.highlighted), kHighlight);
}

}  // namespace ui::display
