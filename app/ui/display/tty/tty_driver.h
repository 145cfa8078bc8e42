// The terminal: the cell grid shown through ncurses, keys and mouse from
// the terminal, signals through a signalfd, all in one blocking poll.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "app/ui/display/driver.h"
#include "app/ui/display/grid/cell_grid.h"
#include "app/ui/display/grid/grid_painter.h"

namespace ui::display {

class TtyDriver final : public Driver {
public:
    // Null, with the reason, when standard input and output are no terminal
    // or the terminal cannot be driven.
    static std::unique_ptr<TtyDriver> Open(std::string& whyNot);
    ~TtyDriver() override;

    BaseUnits DialogBaseUnits(std::string_view fontName, int pointSize) override;
    Rect ScreenRect() override;
    Rect WorkArea() override;
    FrameMetrics Frame() override;
    Size IconSize() override;
    int TextWidth(std::string_view text) override;
    int LineHeight() override;
    int FieldInset() override;
    int SingleLineTop(int height) override;
    void TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) override;
    void TopLevelDestroyed(std::uintptr_t id) override;
    bool ComposesScreen() override { return true; }
    void BeginScreen() override;
    Painter& BeginPaint(std::uintptr_t id, Rect clientOnScreen) override;
    void EndPaint(std::uintptr_t id) override;
    void SetCaret(std::optional<Point> at) override { m_caret = at; }
    void Present() override;
    bool Wait(int wakeFd, InputEvent& event) override;
    void SetClipboard(const std::string& text) override;
    std::string Clipboard() override { return m_clipboard; }

private:
    TtyDriver(int signalFd, void* screen);
    void ReadInput();
    void ReadSignals();
    void Resized();
    bool TooSmall(std::string& notice);
    void PushKey(unsigned vk, std::string text, bool shift, bool ctrl, bool alt);

    int m_signalFd;
    void* m_screen;  // the ncurses SCREEN
    CellGrid m_grid;
    CellGrid m_shown;  // what the terminal shows now
    bool m_shownValid = false;
    GridPainter m_painter;
    std::optional<Point> m_caret;
    std::map<std::uintptr_t, TopLevelInfo> m_windows;
    std::deque<InputEvent> m_events;
    std::string m_clipboard;
    bool m_colour = false;
    bool m_utf8 = true;  // the locale's character set; converted by ncurses otherwise
    bool m_pasting = false;
    std::string m_paste;
};

}  // namespace ui::display
