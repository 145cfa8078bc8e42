// The terminal: its terminfo entry and termios set it up (no curses
// screen), and each frame of the cell grid goes out in one write
// (frame_writer.h); keys, mouse and pastes read from the terminal and
// decoded here; signals through a signalfd; all in one blocking poll.
#pragma once

#include <termios.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/ui/display/grid/grid_driver.h"
#include "app/ui/display/signals/signal_wait.h"
#include "app/ui/display/tty/frame_writer.h"
#include "app/ui/display/tty/key_decoder.h"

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
    TtyDriver(std::unique_ptr<SignalWait> signals, Size size, const termios& modes, bool utf8);
    // Input and signals (tty_input.cpp).
    void ReadInput();
    void TakeKeys();
    void ReadSignals();
    void Suspend();
    void TerminalLost();
    void EndRun(int status);
    int EscapeWait() const;
    // The screen (tty_driver.cpp).
    void Resized();
    void WriteToTerminal(std::string_view bytes);
    bool TooSmall(std::string& notice);

    std::unique_ptr<SignalWait> m_signals;
    termios m_shellModes;    // the terminal's modes as Quolt found them
    termios m_programModes;  // and as it runs in them
    CellGrid m_shown;  // what the terminal shows now
    bool m_shownValid = false;
    bool m_tookOver = false;  // the screen was taken over, with the first frame
    std::deque<InputEvent> m_events;
    bool m_utf8 = true;  // the locale's character set; converted by the frame writer otherwise
    std::string m_modesOn, m_modesOff;  // bracketed paste and mouse reports
    KeyDecoder m_keys;
    FrameWriter m_frame;
    std::chrono::steady_clock::time_point m_lastInput;
    bool m_ending = false;  // the run's end was asked for
    bool m_lost = false;    // the terminal is gone
};

}  // namespace ui::display
