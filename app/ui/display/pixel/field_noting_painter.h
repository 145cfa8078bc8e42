// A painter that draws through another and notes where enabled edit fields
// went, for the pointer's text beam (text_field_areas.h).
#pragma once

#include <cstdint>

#include "app/ui/display/painter.h"
#include "app/ui/display/pixel/text_field_areas.h"

namespace ui::display {

class FieldNotingPainter final : public Painter {
public:
    explicit FieldNotingPainter(TextFieldAreas& areas) : m_areas(areas) {}

    // A paint of window id inside clip, drawn by inner.
    Painter& Begin(Painter& inner, std::uintptr_t id, Rect clip) {
        m_inner = &inner;
        m_id = id;
        m_clip = clip;
        m_areas.Painting(id, clip);
        return *this;
    }

    void Face(Rect r) override { m_inner->Face(r); }
    void WindowFrame(Rect window, const FrameLook& look) override { m_inner->WindowFrame(window, look); }
    void PushButton(Rect r, std::string_view text, const ButtonLook& look) override {
        m_inner->PushButton(r, text, look);
    }
    void Text(Rect r, std::string_view text, const TextLook& look) override { m_inner->Text(r, text, look); }
    void GroupFrame(Rect r, std::string_view text) override { m_inner->GroupFrame(r, text); }
    void EditField(Rect r, const EditLook& look) override {
        m_inner->EditField(r, look);
        // A disabled field takes no text: the arrow stays over it.
        if (look.enabled) m_areas.FieldDrawn(m_id, r, m_clip);
    }
    void ListBox(Rect r, const ListLook& look) override { m_inner->ListBox(r, look); }
    void Icon(Point at, const IconResource* icon) override { m_inner->Icon(at, icon); }
    void MarkIcon(Rect r, IconMark mark) override { m_inner->MarkIcon(r, mark); }
    void Menu(Rect r, const MenuLook& look) override { m_inner->Menu(r, look); }

private:
    TextFieldAreas& m_areas;
    Painter* m_inner = nullptr;
    std::uintptr_t m_id = 0;
    Rect m_clip;
};

}  // namespace ui::display
