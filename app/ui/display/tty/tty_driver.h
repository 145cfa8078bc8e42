// The terminal: the cell grid shown through ncurses, keys and mouse from
// the terminal, signals through a signalfd, all in one blocking poll.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "app/ui/display/grid/grid_driver.h"

namespace ui::display {

class TtyDriver final : public GridDriver {
public:
    // Null, with the reason, when standard input and output are no terminal
    // or the terminal cannot be driven.
    static std::unique_ptr<TtyDriver> Open(std::string& whyNot);
    ~TtyDriver() override;

    void Present() override;
    bool Wait(int wakeFd, InputEvent& event) override;
    bool TakePending(InputEvent& event) override;
    // Copies reach the terminal's own clipboard too.
    void SetClipboard(const std::string& text) override;

private:
    TtyDriver(int signalFd, void* screen);
    void ReadInput();
    void ReadSignals();
    void Resized();
    bool TooSmall(std::string& notice);
    void PushKey(unsigned vk, std::string text, bool shift, bool ctrl, bool alt);

    int m_signalFd;
    void* m_screen;  // the ncurses SCREEN
    CellGrid m_shown;  // what the terminal shows now
    bool m_shownValid = false;
    std::deque<InputEvent> m_events;
    bool m_colour = false;
    bool m_utf8 = true;  // the locale's character set; converted by ncurses otherwise
    bool m_pasting = false;
    std::string m_paste;
};

}  // namespace ui::display
