// What the user-interface layer needs of a screen: metrics, top-level
// windows, painting, and one blocking wait for input or a wake-up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/display/geometry.h"
#include "app/ui/display/icon_image.h"
#include "app/ui/display/input_event.h"
#include "app/ui/display/painter.h"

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

struct TopLevelInfo {
    Rect window;  // screen coordinates, frame included
    Rect client;  // screen coordinates
    std::string caption;
    bool visible = false;
    bool iconic = false;
    bool minimizeBox = false;
    bool modal = false;
    bool active = false;  // has the keyboard
    std::uintptr_t owner = 0;
    const IconResource* icon = nullptr;
};

class Driver {
public:
    virtual ~Driver() = default;

    virtual BaseUnits DialogBaseUnits(std::string_view fontName, int pointSize) = 0;
    virtual Rect ScreenRect() = 0;
    virtual Rect WorkArea() = 0;
    virtual FrameMetrics Frame() = 0;
    virtual Size IconSize() = 0;
    // Width and height of shown text, in device units.
    virtual int TextWidth(std::string_view text) = 0;
    virtual int LineHeight() = 0;
    // Space between an edit field's edge and its text.
    virtual int FieldInset() = 0;
    // Top of the text line of a single-line control of that height.
    virtual int SingleLineTop(int height) = 0;

    virtual void TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) = 0;
    virtual void TopLevelDestroyed(std::uintptr_t id) = 0;

    // True when the driver shows one composed screen (a grid): the layer then
    // repaints every visible top-level window, bottom first, after BeginScreen.
    virtual bool ComposesScreen() = 0;
    virtual void BeginScreen() = 0;
    virtual Painter& BeginPaint(std::uintptr_t id, Rect clientOnScreen) = 0;
    virtual void EndPaint(std::uintptr_t id) = 0;
    // Where the caret is shown, in screen coordinates; nullopt hides it.
    virtual void SetCaret(std::optional<Point> at) = 0;
    virtual void Present() = 0;

    // Blocks until input arrives (true, event filled) or wakeFd is readable
    // (false). No timeout: nothing polls.
    virtual bool Wait(int wakeFd, InputEvent& event) = 0;

    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string Clipboard() = 0;
    // Text the user selected, for screens with a primary selection.
    virtual void SetSelection(const std::string&) {}

    // Puts the window in front with the keyboard even when it is active
    // already: a window manager may have raised another over it.
    virtual void Raise(std::uintptr_t) {}
};

}  // namespace ui::display
