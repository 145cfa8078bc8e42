// A dialog template: positions and sizes in dialog units, styles,
// identifiers, texts, in tab order. Constant data.
#pragma once

#include <span>

#include "app/ui/user/message.h"

namespace ui {

struct DialogItemTemplate {
    const char* className;  // "Button", "Edit", "Static", "ListBox"
    const char* text;
    int id;                 // 0xFFFF for none
    short x, y, cx, cy;
    DWORD style;            // WS_CHILD and WS_VISIBLE included
};

struct DialogTemplate {
    int resourceId;
    DWORD style;
    short x, y, cx, cy;
    const char* caption;
    const char* fontName;
    int pointSize;
    std::span<const DialogItemTemplate> items;
    bool deviceUnits = false;  // sizes already in device units (message boxes)
};

}  // namespace ui
