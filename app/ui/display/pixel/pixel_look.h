// The classic three-dimensional look in pixels, shared by the pixel drivers:
// its metrics, and the shapes (bevels, etched frames, scroll arrows, marks)
// that each driver fills in its own way. Text is measured through the
// driver's fonts; how wide the frames are is asked of the driver once
// (until it answers, a frame counts as none).
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/ui/display/look.h"
#include "app/ui/display/painter.h"
#include "app/ui/display/pixel/text_measure.h"

namespace ui::display {

// The classic palette, 0xRRGGBB.
namespace classic {
inline constexpr unsigned kFace = 0xC0C0C0, kShadow = 0x808080, kDark = 0x000000, kLight = 0xFFFFFF,
                          kWindow = 0xFFFFFF, kHighlight = 0x000080, kHighlightText = 0xFFFFFF,
                          kGreyText = 0x808080, kScrollTrack = 0xDFDFDF;
}  // namespace classic

// A rectangle filled with one colour.
struct PixelFill {
    Rect r;
    unsigned rgb;
};

// A message box's mark: a disc or a closed triangle in one colour, with
// fills over it.
struct MarkShape {
    unsigned rgb = 0;
    bool disc = false;
    Rect discBox;                     // the disc's bounding box
    std::array<Point, 4> triangle{};  // the triangle's corners, the first again at the end
    int outlineWidth = 0;             // the triangle's dark outline; 0 for the thinnest line
    std::vector<PixelFill> fills;
};

class PixelLook : public Look {
public:
    // scale: device pixels per pixel of the look as drawn for 96 dpi.
    PixelLook(TextMeasure& text, int scale, std::function<FrameMetrics()> askFrame)
        : m_text(text), m_scale(scale), m_askFrame(std::move(askFrame)) {}

    BaseUnits DialogBaseUnits(std::string_view fontName, int pointSize) const override;
    FrameMetrics Frame() const override;
    // The answer about frames came after the frame was first asked for.
    void SetFrame(FrameMetrics frame) { m_frame = frame; }
    Size IconSize() const override { return {Px(32), Px(32)}; }
    int TextWidth(std::string_view text) const override { return m_text.TextWidth(text); }
    int LineHeight() const override { return m_text.LineHeight(); }
    Rect FieldText(Rect field) const override;
    Rect PushButtonLabel(Rect button, std::string_view text, bool isDefault) const override;
    ListParts ListBox(Rect r, bool scrolls) const override;
    Size MenuSize(std::span<const std::string_view> items) const override;
    Rect MenuItem(Rect menu, int index) const override;
    MessageBoxMetrics MessageBox() const override;
    int MessageBoxTextWidth(int workWidth, int markWidth) const override;
    Size ListChrome(bool scrolls) const override;
    int CaretWidth() const override { return Px(1); }
    Point SystemMenuAt(Rect window) const override { return {window.left + 1, window.top + 1}; }
    Rect IconicPlace(Rect work, int slot) const override;

    // Pixels of the look at 96 dpi in device pixels: a whole multiple, so
    // that edges, lines and icons stay sharp.
    int Px(int pixels) const { return pixels * m_scale; }
    // Edges: two pixels of bevel around fields, lists and buttons.
    int BevelWidth() const { return Px(2); }
    int ScrollBarWidth() const { return Px(16); }
    // The pixels a caret at a point covers.
    Rect CaretRect(Point at) const { return {at.x, at.y, at.x + CaretWidth(), at.y + LineHeight()}; }
    // The top of a line of text centred in r.
    int MiddleTop(Rect r) const { return r.top + (r.Height() - LineHeight()) / 2; }
    // Where a menu item's text starts, from the menu's left edge.
    int MenuTextIndent() const { return 2 * TextWidth("x"); }
    // Where a list's item text starts, from the rows' left edge.
    int ListTextIndent() const { return Px(2); }

    // Edges one look pixel wide: top and left in one colour, then bottom
    // and right in another.
    std::vector<PixelFill> Edges(Rect r, unsigned topLeft, unsigned bottomRight) const;
    // Edges two look pixels deep: raised (light top-left, dark bottom-right)
    // or sunken; a heavy one (the default button) has a dark line around.
    std::vector<PixelFill> Bevel(Rect r, bool sunken, bool heavy) const;
    std::vector<PixelFill> PressedButton(Rect r) const;
    // Where a push button's focus mark runs.
    Rect ButtonFocus(Rect button, bool isDefault) const;
    // The dotted rectangle that shows where the keyboard is, inside r: dots
    // a look pixel long and a look pixel apart along a line a look pixel
    // wide, as X draws a dashed rectangle.
    std::vector<PixelFill> FocusDots(Rect r) const;
    // An etched group frame: a shadow line with a light one inside it.
    std::vector<PixelFill> GroupFrame(Rect r) const;
    // The gap in the etched line under a group's caption of this width, and
    // where the caption starts.
    Rect GroupCaptionGap(Rect r, int captionWidth) const;
    Point GroupCaption(Rect r) const { return {r.left + Px(8), r.top}; }
    // A menu's separator line across an item.
    std::vector<PixelFill> MenuSeparator(Rect item) const;
    // The triangle on a scroll arrow's button.
    std::array<Point, 3> ScrollArrow(Rect button, bool up) const;
    MarkShape Mark(Rect r, IconMark mark) const;

private:
    // The width of an "x", which a box's text is measured in.
    int LetterWidth() const { return std::max(1, TextWidth("x")); }
    // A point of the look at (x, y) from r's corner.
    Point Dot(Rect r, int x, int y) const { return {r.left + Px(x), r.top + Px(y)}; }

    TextMeasure& m_text;
    int m_scale;
    std::function<FrameMetrics()> m_askFrame;
    mutable std::optional<FrameMetrics> m_frame;
};

}  // namespace ui::display
