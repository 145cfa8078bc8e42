// The geometry of what a driver draws. Each driver's look owns it: the
// driver's painter draws through it and the user layer hit-tests and lays
// out through it, so drawing and hit-testing agree by construction and
// nothing above the driver re-derives where a part of a control lies.
#pragma once

#include <span>
#include <string_view>

#include "app/ui/display/geometry.h"

namespace ui::display {

// Device units per dialog unit, as fractions.
struct BaseUnits {
    int xNum, xDen;
    int yNum, yDen;
};

// Non-client space around the client area of a captioned window.
struct FrameMetrics {
    int left, top, right, bottom;
};

// A list box as drawn: its rows and its scroll bar.
struct ListParts {
    Rect rows;            // where items are drawn, the first at the top
    int rowHeight = 1;
    int visibleRows = 1;  // whole rows that fit, at least one: what scrolling keeps in view
    int shownRows = 1;    // rows drawn, the last one perhaps cut
    Rect bar;             // the scroll bar, arrows included; empty when none
    Rect up, down;        // its arrows
};

// What of a captioned window lies under a point.
enum class FramePart { Client, Frame, SystemMenu, Minimize };

// Spacing of a message box around its mark, text and button.
struct MessageBoxMetrics {
    Size mark;   // the information or exclamation mark
    int margin;  // left and right of the mark and the text
    int gap;     // above the text and between it and the button
    int bottom;  // below the button
    int captionRoom = 0;  // beside the caption's text: what the frame's caption shows besides it
    int textSlack = 0;    // after the widest line, so that no line is cut at its last pixel
};

class Look {
public:
    virtual ~Look() = default;

    virtual BaseUnits DialogBaseUnits(std::string_view fontName, int pointSize) const = 0;
    virtual FrameMetrics Frame() const = 0;
    virtual Size IconSize() const = 0;
    // Width and height of shown text, in device units.
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int LineHeight() const = 0;

    // The line an edit field's text is drawn on, inside the field's edges.
    virtual Rect FieldText(Rect field) const = 0;
    // Where a push button's label is drawn, mnemonic mark left out.
    virtual Rect PushButtonLabel(Rect button, std::string_view text, bool isDefault) const = 0;
    // A list box's parts; `scrolls` when it holds more items than rows.
    virtual ListParts ListBox(Rect r, bool scrolls) const = 0;
    // A popup menu: its size for these items ("" is a separator), and where
    // each item lies in it.
    virtual Size MenuSize(std::span<const std::string_view> items) const = 0;
    virtual Rect MenuItem(Rect menu, int index) const = 0;
    virtual MessageBoxMetrics MessageBox() const = 0;
    // How wide a message box's lines may be on a work area this wide, beside
    // a mark this wide.
    virtual int MessageBoxTextWidth(int workWidth, int markWidth) const = 0;
    // What a list box's edges and scroll bar take around its rows.
    virtual Size ListChrome(bool scrolls) const = 0;
    // How wide the caret is: an edit keeps that much room after the text.
    virtual int CaretWidth() const = 0;
    // Where a window's system menu opens (its top left), from the window's
    // rectangle, frame included.
    virtual Point SystemMenuAt(Rect window) const = 0;
    // Where the icon of the slot-th minimised window goes in the work area.
    virtual Rect IconicPlace(Rect work, int slot) const = 0;
    // The part of a captioned window (screen coordinates) at a point.
    virtual FramePart FramePartAt(Rect window, Rect client, bool minimizeBox, Point at) const = 0;
    // The screen area an iconic window takes, its caption included.
    virtual Rect IconicExtent(Rect icon, std::string_view caption) const = 0;
    // How far one arrow key moves a window in the system menu's Move.
    virtual Size MoveStep() const { return {LineHeight(), LineHeight()}; }
};

// The item of a menu at a point, or -1; items are laid out by the look.
inline int MenuItemAt(const Look& look, Rect menu, int count, Point at) {
    for (int i = 0; i < count; ++i)
        if (look.MenuItem(menu, i).Contains(at)) return i;
    return -1;
}

}  // namespace ui::display
