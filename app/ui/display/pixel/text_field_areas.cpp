#include "app/ui/display/pixel/text_field_areas.h"

namespace ui::display {

namespace {

// What of r lies outside cut, as up to four rectangles.
void Subtract(Rect r, Rect cut, std::vector<Rect>& out) {
    const Rect in = r.Intersect(cut);
    if (in.Empty()) {
        out.push_back(r);
        return;
    }
    const Rect parts[] = {
        {r.left, r.top, r.right, in.top},          // above
        {r.left, in.bottom, r.right, r.bottom},    // below
        {r.left, in.top, in.left, in.bottom},      // left
        {in.right, in.top, r.right, in.bottom},    // right
    };
    for (const Rect& p : parts)
        if (!p.Empty()) out.push_back(p);
}

}  // namespace

void TextFieldAreas::Painting(std::uintptr_t id, Rect clip) {
    const auto it = m_fields.find(id);
    if (it == m_fields.end()) return;
    std::vector<Rect> kept;
    for (const Rect& r : it->second) Subtract(r, clip, kept);
    it->second = std::move(kept);
}

void TextFieldAreas::FieldDrawn(std::uintptr_t id, Rect field, Rect clip) {
    const Rect shown = field.Intersect(clip);
    if (!shown.Empty()) m_fields[id].push_back(shown);
}

bool TextFieldAreas::Contains(std::uintptr_t id, Point at) const {
    const auto it = m_fields.find(id);
    if (it == m_fields.end()) return false;
    for (const Rect& r : it->second)
        if (r.Contains(at)) return true;
    return false;
}

}  // namespace ui::display
