// Where a driver last drew fields the user types into, window by window:
// what the pointer asks to show a text beam over them. The driver draws
// the fields, so it is the one that knows where they are; nothing of the
// layer's controls is needed.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/ui/display/geometry.h"

namespace ui::display {

class TextFieldAreas {
public:
    // A paint of the window inside clip begins: what was there is painted
    // over, fields included.
    void Painting(std::uintptr_t id, Rect clip);
    // A field drawn, in the window's client coordinates, as far as clip lets it.
    void FieldDrawn(std::uintptr_t id, Rect field, Rect clip);
    void Forget(std::uintptr_t id) { m_fields.erase(id); }
    bool Contains(std::uintptr_t id, Point at) const;

private:
    std::map<std::uintptr_t, std::vector<Rect>> m_fields;
};

}  // namespace ui::display
