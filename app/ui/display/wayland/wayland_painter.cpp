#include "app/ui/display/wayland/wayland_painter.h"

#include <algorithm>

namespace ui::display {

using namespace classic;

WaylandPainter::WaylandPainter(FontSet& fonts, const WaylandLook& look)
    : m_fonts(fonts), m_look(look), m_pixel(m_canvas, fonts, look), m_text(fonts) {}

void WaylandPainter::Begin(PixelRows* target, Size window, Rect client, Rect clip, double scale,
                           FontSet* scaledFonts) {
    m_target = target;
    if (target == nullptr) return;
    m_canvas.SetScale(scale, scaledFonts);
    const Rect whole{0, 0, window.cx, window.cy};
    m_client = client.Intersect(whole);
    m_clip = clip.Intersect(whole);
    OnClient();
}

void WaylandPainter::End() {
    if (m_target != nullptr) m_pixel.End();
    m_target = nullptr;
}

// The shared painter draws in client coordinates: its canvas starts at the
// client's corner and ends with it, so that nothing of the frame is touched.
void WaylandPainter::OnClient() {
    const Rect client = m_canvas.Scaled(m_client).Intersect({0, 0, m_target->width, m_target->height});
    PixelBuffer pixels;
    pixels.pixels = m_target->data + client.top * m_target->stride + client.left;
    pixels.width = client.Width();
    pixels.height = client.Height();
    pixels.stride = m_target->stride * static_cast<int>(sizeof(std::uint32_t));
    m_raster.Target(pixels);
    m_pixel.Begin(m_clip.Intersect(m_client).Offset(-m_client.left, -m_client.top));
}

void WaylandPainter::OnWindow() {
    m_raster.Target({m_target->data, m_target->width, m_target->height,
                     m_target->stride * static_cast<int>(sizeof(std::uint32_t))});
    m_canvas.SetClip(m_clip);
}

void WaylandPainter::Fill(Rect r, unsigned rgb) {
    if (!r.Empty()) m_canvas.Fill(r, rgb);
}

void WaylandPainter::Fill(const std::vector<PixelFill>& fills) {
    for (const PixelFill& f : fills) Fill(f.r, f.rgb);
}

// A caption's box: a small raised button.
void WaylandPainter::Box(Rect r) {
    Fill(r, kFace);
    Fill(m_look.Edges(r, kLight, kDark));
    Fill(m_look.Edges({r.left + m_look.Px(1), r.top + m_look.Px(1), r.right - m_look.Px(1), r.bottom - m_look.Px(1)},
                      kFace, kShadow));
}

void WaylandPainter::WindowFrame(Rect window, const FrameLook& look) {
    if (m_target == nullptr || look.iconic) return;
    // A window the compositor frames has nothing of its frame here.
    const Rect w = window.Offset(m_client.left, m_client.top);
    if (w == m_client) return;
    OnWindow();
    const int px = m_look.Px(1);
    // The frame's face inside a raised edge, the client area left alone.
    Fill({w.left, w.top, w.right, m_client.top}, kFace);
    Fill({w.left, m_client.top, m_client.left, m_client.bottom}, kFace);
    Fill({m_client.right, m_client.top, w.right, m_client.bottom}, kFace);
    Fill({w.left, m_client.bottom, w.right, w.bottom}, kFace);
    Fill(m_look.Edges(w, kFace, kDark));
    Fill(m_look.Edges({w.left + px, w.top + px, w.right - px, w.bottom - px}, kLight, kShadow));
    const Rect caption = m_look.Caption(w);
    Fill(caption, look.active ? kHighlight : kShadow);
    // The system-menu box with its bar, the caption's text, the minimise box with its line.
    const Rect menu = m_look.SystemMenuBox(w);
    const Rect menuBox{menu.left + px, menu.top + px, menu.right - px, menu.bottom - px};
    Box(menuBox);
    const int barWidth = std::max(px * 3, menuBox.Width() / 2), barHeight = std::max(px * 2, menuBox.Height() / 6);
    const int barLeft = menuBox.left + (menuBox.Width() - barWidth) / 2, barTop = menuBox.top + (menuBox.Height() - barHeight) / 2;
    Fill({barLeft + px, barTop + px, barLeft + barWidth + px, barTop + barHeight + px}, kDark);
    Fill({barLeft, barTop, barLeft + barWidth, barTop + barHeight}, kLight);
    Rect textRoom{menu.right + m_look.Px(3), caption.top, caption.right - m_look.Px(2), caption.bottom};
    if (look.minimizeBox) {
        const Rect min = m_look.MinimizeBox(w);
        Box(min);
        const int lineWidth = std::max(px * 3, min.Width() / 2);
        const int lineLeft = min.left + (min.Width() - lineWidth) / 2 - px, lineTop = min.bottom - px * 4;
        Fill({lineLeft, lineTop, lineLeft + lineWidth, lineTop + px * 2}, kDark);
        textRoom.right = min.left - m_look.Px(2);
    }
    if (!textRoom.Empty()) {
        m_canvas.SetClip(textRoom.Intersect(m_clip));
        const int top = caption.top + (caption.Height() - m_fonts.LineHeight()) / 2;
        m_canvas.Text(textRoom.left, top + m_fonts.Primary().Ascent(), m_text.Read(look.caption),
                      look.active ? kHighlightText : kFace);
    }
    OnClient();
}

void WaylandPainter::Face(Rect r) {
    if (m_target != nullptr) m_pixel.Face(r);
}
void WaylandPainter::PushButton(Rect r, std::string_view text, const ButtonLook& look) {
    if (m_target != nullptr) m_pixel.PushButton(r, text, look);
}
void WaylandPainter::Text(Rect r, std::string_view text, const TextLook& look) {
    if (m_target != nullptr) m_pixel.Text(r, text, look);
}
void WaylandPainter::GroupFrame(Rect r, std::string_view text) {
    if (m_target != nullptr) m_pixel.GroupFrame(r, text);
}
void WaylandPainter::EditField(Rect r, const EditLook& look) {
    if (m_target != nullptr) m_pixel.EditField(r, look);
}
void WaylandPainter::ListBox(Rect r, const ListLook& look) {
    if (m_target != nullptr) m_pixel.ListBox(r, look);
}
void WaylandPainter::Icon(Point at, const IconResource* icon) {
    if (m_target != nullptr) m_pixel.Icon(at, icon);
}
void WaylandPainter::MarkIcon(Rect r, IconMark mark) {
    if (m_target != nullptr) m_pixel.MarkIcon(r, mark);
}
void WaylandPainter::Menu(Rect r, const MenuLook& look) {
    if (m_target != nullptr) m_pixel.Menu(r, look);
}

}  // namespace ui::display
