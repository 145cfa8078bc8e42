// The terminal's input bytes turned into keys, mouse reports and pastes.
// It never waits by itself: what could still be the start of a longer
// sequence is held back until more bytes come or the caller says the input
// stopped for the escape delay, and then it is handled as keys.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/display/input_event.h"

namespace ui::display {

// A key string the terminal's own description lists, with the key it sends
// it for: terminals differ from xterm's forms (urxvt sends Esc [ 7 $ for
// Shift+Home), and the description is what knows them.
struct TerminalKey {
    std::string bytes;
    unsigned vk = 0;
    bool shift = false, ctrl = false, alt = false;
};

class KeyDecoder {
public:
    // utf8: the locale's character set is UTF-8; else the text is
    // converted from the locale's set. Text comes out as UTF-8 either way.
    // The terminal's own key strings are decoded before xterm's forms; only
    // those that start with Esc and go on, within kMaxSequence, are kept.
    explicit KeyDecoder(bool utf8, std::vector<TerminalKey> terminalKeys = {});

    // Decodes what the bytes complete; an unfinished sequence is kept.
    void Feed(std::string_view bytes);
    // The input stopped for the escape delay: what is held back is handled
    // as keys, and a paste ends.
    void InputStopped();
    // True while bytes are held back or a paste is open: the caller then
    // calls InputStopped when no byte comes within the escape delay.
    bool Waiting() const { return !m_held.empty() || m_pasting; }

    bool Take(InputEvent& event);

    // The longest sequence a terminal sends for one key or mouse report;
    // anything longer that has not ended is not a sequence.
    static constexpr std::size_t kMaxSequence = 32;

private:
    // Bytes consumed by one step; kNeedMore when the bytes end too soon to
    // tell, kNotASequence when they cannot be the sequence the step reads.
    static constexpr std::ptrdiff_t kNeedMore = 0, kNotASequence = -1;

    void Decode(bool stopped);
    std::ptrdiff_t Paste(std::string_view in, bool stopped);
    std::ptrdiff_t Escape(std::string_view in, bool stopped);
    std::ptrdiff_t Listed(std::string_view in, bool stopped, bool alt);
    std::ptrdiff_t Sequence(std::string_view in, bool stopped, bool alt);
    std::ptrdiff_t ControlSequence(std::string_view in, bool stopped, bool alt);
    std::ptrdiff_t SingleShift(std::string_view in, bool stopped, bool alt);
    std::ptrdiff_t X10Mouse(std::string_view in, bool stopped);
    std::ptrdiff_t Character(std::string_view in, bool stopped, bool alt);
    void Mouse(int button, int x, int y, bool release);
    void Key(unsigned vk, std::string text, int modifiers);
    void KeepPasted(std::string_view bytes);
    void EndPaste();
    std::string Text(std::string_view bytes) const;

    bool m_utf8;
    std::vector<TerminalKey> m_listed;  // the terminal's own key strings
    std::string m_held;      // bytes not decoded yet
    bool m_pasting = false;
    std::string m_paste;     // the paste's bytes so far, as many as are kept
    std::deque<InputEvent> m_events;
};

}  // namespace ui::display
