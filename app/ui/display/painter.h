// The meaningful primitives a window paints with; each driver draws them in
// its own idiom. Coordinates are relative to the top-level window's client
// area. Texts are raw bytes: the painter shows them escaped where needed, and
// draws "&x" as x with the mnemonic mark ("&&" is a plain "&").
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/ui/display/geometry.h"

namespace ui::display {

struct IconResource;

struct FrameLook {
    std::string_view caption;
    bool active = false;
    bool minimizeBox = false;
    bool iconic = false;
};

struct ButtonLook {
    bool isDefault = false;
    bool focused = false;
    bool pressed = false;
    bool enabled = true;
};

enum class Align { Left, Center, Right };

struct TextLook {
    Align align = Align::Left;
    bool enabled = true;
    bool wrap = false;       // break into lines at blanks
    bool mnemonics = true;   // treat '&' as the mnemonic prefix
};

struct EditLook {
    std::string_view text;
    std::size_t firstShown = 0;  // byte offset of the first character shown
    std::size_t caret = 0;       // byte offsets into text
    std::size_t selStart = 0;
    std::size_t selEnd = 0;
    bool focused = false;
    bool readOnly = false;
    bool enabled = true;
};

struct ListLook {
    std::vector<std::string_view> items;  // those shown, from the top
    int selected = -1;                    // index into items, or -1 when not among them
    // Focused with nothing selected: the row (index into items) that carries
    // the focus mark, or -1. Never a stand-in for a selection scrolled away.
    int focusMark = -1;
    bool focused = false;
    bool moreAbove = false;
    bool moreBelow = false;
};

enum class IconMark { NoMark, Information, Exclamation };

struct MenuLook {
    std::vector<std::string_view> items;  // "" is a separator
    std::vector<bool> grayed;
    int highlighted = -1;
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual void Face(Rect r) = 0;
    virtual void WindowFrame(Rect window, const FrameLook& look) = 0;
    virtual void PushButton(Rect r, std::string_view text, const ButtonLook& look) = 0;
    virtual void Text(Rect r, std::string_view text, const TextLook& look) = 0;
    virtual void GroupFrame(Rect r, std::string_view text) = 0;
    virtual void EditField(Rect r, const EditLook& look) = 0;
    virtual void ListBox(Rect r, const ListLook& look) = 0;
    virtual void Icon(Point at, const IconResource* icon) = 0;
    virtual void MarkIcon(Rect r, IconMark mark) = 0;
    virtual void Menu(Rect r, const MenuLook& look) = 0;
};

}  // namespace ui::display
