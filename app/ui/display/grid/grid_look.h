// The look of a screen of cells, shared by the terminal and headless
// drivers: 1 column per 3 horizontal dialog units, 1 row per 8 vertical
// ones; frames, fields and scroll marks one cell wide.
#pragma once

#include "app/ui/display/look.h"
#include "app/ui/text/text.h"

namespace ui::display {

class GridLook final : public Look {
public:
    BaseUnits DialogBaseUnits(std::string_view fontName, int pointSize) const override;
    FrameMetrics Frame() const override { return {1, 1, 1, 1}; }
    Size IconSize() const override { return {6, 3}; }
    int TextWidth(std::string_view text) const override;
    int LineHeight() const override { return 1; }
    Rect FieldText(Rect field) const override;
    Rect PushButtonLabel(Rect button, std::string_view text, bool isDefault) const override;
    ListParts ListBox(Rect r, bool scrolls) const override;
    Size MenuSize(std::span<const std::string_view> items) const override;
    Rect MenuItem(Rect menu, int index) const override;
    MessageBoxMetrics MessageBox() const override { return {{3, 1}, 2, 1, 0, 12, 1}; }
    int MessageBoxTextWidth(int workWidth, int markWidth) const override;
    Size ListChrome(bool) const override { return {2, 0}; }  // the line on the left, the marks on the right
    int CaretWidth() const override { return 1; }  // the cursor's cell
    Point SystemMenuAt(Rect window) const override { return {SystemMenuBox(window).left, SystemMenuBox(window).bottom}; }
    Rect IconicPlace(Rect work, int slot) const override;
    FramePart FramePartAt(Rect window, Rect client, bool minimizeBox, Point at) const override;
    Rect IconicExtent(Rect icon, std::string_view caption) const override;
    Size MoveStep() const override { return {1, 1}; }  // a cell

    // The row a single-line control uses: the middle of its rectangle.
    static int MiddleRow(Rect r) { return r.top + (r.Height() - 1) / 2; }
    // The boxes on a frame's top edge.
    static Rect SystemMenuBox(Rect window) { return {window.left + 1, window.top, window.left + 4, window.top + 1}; }
    static Rect MinimizeBox(Rect window) { return {window.right - 4, window.top, window.right - 1, window.top + 1}; }
    // Where an icon's caption goes: the row below it, centred.
    Rect IconCaption(Rect icon, std::string_view caption) const;

    // What the terminal's character set holds: text measures as it is put.
    void SetCanShow(text::CanShow canShow) { m_canShow = canShow; }
    text::CanShow ShowsWhat() const { return m_canShow; }

private:
    text::CanShow m_canShow = nullptr;
};

}  // namespace ui::display
