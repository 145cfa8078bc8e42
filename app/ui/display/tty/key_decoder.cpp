#include "app/ui/display/tty/key_decoder.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "app/ui/text/text.h"
#include "app/ui/display/virtual_keys.h"

namespace ui::display {

namespace {

using namespace keys;

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteEnd = "\x1b[201~";

// The modifier bits of xterm's sequences: their parameter is 1 + these.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// Bytes of the UTF-8 character a lead byte starts, or 0 for a byte that
// starts none.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The locale's character at the start of bytes: its length, 0 when the
// bytes end inside it, -1 for a byte that starts none.
std::ptrdiff_t LocaleChar(std::string_view bytes, wchar_t& wc) {
    std::mbstate_t state{};
    const std::size_t n = std::mbrtowc(&wc, bytes.data(), bytes.size(), &state);
    if (n == static_cast<std::size_t>(-2)) return 0;
    if (n == static_cast<std::size_t>(-1) || n == 0) return -1;
    return static_cast<std::ptrdiff_t>(n);
}

// The keys of "CSI n ~", by n: the VT220's editing keys and function keys.
unsigned TildeKey(int n) {
    static constexpr struct {
        int n;
        unsigned vk;
    } kKeys[] = {
        {1, VK_HOME},         {2, VK_INSERT},       {3, VK_DELETE},       {4, VK_END},
        {5, VK_PRIOR},        {6, VK_NEXT},         {7, VK_HOME},         {8, VK_END},
        {11, VK_F1},          {12, VK_F1 + 1},      {13, VK_F1 + 2},      {14, VK_F1 + 3},
        {15, VK_F1 + 4},      {17, VK_F1 + 5},      {18, VK_F1 + 6},      {19, VK_F1 + 7},
        {20, VK_F1 + 8},      {21, VK_F1 + 9},      {23, VK_F1 + 10},     {24, VK_F1 + 11},
    };
    for (const auto& k : kKeys)
        if (k.n == n) return k.vk;
    return 0;
}

// The keys named by a final byte alone: cursor keys, Home and End, and the
// first four function keys.
unsigned LetterKey(char final) {
    switch (final) {
    case 'A': return VK_UP;
    case 'B': return VK_DOWN;
    case 'C': return VK_RIGHT;
    case 'D': return VK_LEFT;
    case 'H': return VK_HOME;
    case 'F': return VK_END;
    case 'P': return VK_F1;
    case 'Q': return VK_F1 + 1;
    case 'R': return VK_F1 + 2;
    case 'S': return VK_F1 + 3;
    default: return 0;
    }
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8, std::vector<TerminalKey> terminalKeys) : m_utf8(utf8) {
    for (TerminalKey& k : terminalKeys)
        if (k.vk != 0 && k.bytes.size() >= 2 && k.bytes.size() <= kMaxSequence && k.bytes[0] == kEsc)
            m_listed.push_back(std::move(k));
}

void KeyDecoder::Feed(std::string_view bytes) {
    m_held.append(bytes);
    Decode(false);
}

void KeyDecoder::InputStopped() { Decode(true); }

bool KeyDecoder::Take(InputEvent& event) {
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

void KeyDecoder::Decode(bool stopped) {
    std::size_t pos = 0;
    while (pos < m_held.size()) {
        const std::string_view in = std::string_view(m_held).substr(pos);
        std::ptrdiff_t n;
        if (m_pasting) n = Paste(in, stopped);
        else if (in[0] == kEsc) n = Escape(in, stopped);
        else n = Character(in, stopped, false);
        if (n <= 0) break;  // only before the input stopped: every step ends then
        pos += static_cast<std::size_t>(n);
    }
    m_held.erase(0, pos);
    if (stopped && m_pasting) EndPaste();
}

// Inside a paste every byte is text up to the end marker, whatever it holds.
std::ptrdiff_t KeyDecoder::Paste(std::string_view in, bool stopped) {
    if (const std::size_t at = in.find(kPasteEnd); at != std::string_view::npos) {
        KeepPasted(in.substr(0, at));
        EndPaste();
        return static_cast<std::ptrdiff_t>(at + kPasteEnd.size());
    }
    // A tail that could be the start of the end marker waits for the rest.
    std::size_t keep = 0;
    if (!stopped)
        for (std::size_t k = std::min(in.size(), kPasteEnd.size() - 1); k > 0 && keep == 0; --k)
            if (kPasteEnd.starts_with(in.substr(in.size() - k))) keep = k;
    KeepPasted(in.substr(0, in.size() - keep));
    if (keep == in.size()) return kNeedMore;
    return static_cast<std::ptrdiff_t>(in.size() - keep);
}

// What an edit can hold is kept, and a character's worth more so that the
// cut can fall between characters; the rest goes as it comes.
void KeyDecoder::KeepPasted(std::string_view bytes) {
    constexpr std::size_t kKept = kPasteLimit + MB_LEN_MAX;
    if (m_paste.size() < kKept) m_paste.append(bytes.substr(0, kKept - m_paste.size()));
}

void KeyDecoder::EndPaste() {
    InputEvent e;
    e.kind = InputEvent::Kind::Paste;
    e.text = Text(m_paste);
    e.text.resize(text::CutAtClusterBoundary(e.text, kPasteLimit));
    m_paste.clear();
    m_paste.shrink_to_fit();
    m_pasting = false;
    m_events.push_back(std::move(e));
}

// The longest of the terminal's own key strings that the bytes start with;
// kNeedMore while the bytes could still become a longer one.
std::ptrdiff_t KeyDecoder::Listed(std::string_view in, bool stopped, bool alt) {
    const TerminalKey* found = nullptr;
    for (const TerminalKey& k : m_listed) {
        if (in.starts_with(k.bytes)) {
            if (found == nullptr || k.bytes.size() > found->bytes.size()) found = &k;
        } else if (!stopped && std::string_view(k.bytes).starts_with(in)) {
            return kNeedMore;
        }
    }
    if (found == nullptr) return kNotASequence;
    Key(found->vk, "", (found->shift ? kShift : 0) | (found->ctrl ? kCtrl : 0) | (found->alt || alt ? kAlt : 0));
    return static_cast<std::ptrdiff_t>(found->bytes.size());
}

// Esc alone, Esc as the Alt prefix of the next key, or a sequence.
std::ptrdiff_t KeyDecoder::Escape(std::string_view in, bool stopped) {
    if (in.size() == 1) {
        if (!stopped) return kNeedMore;
        Key(VK_ESCAPE, "", 0);
        return 1;
    }
    // The terminal's own strings first, then Esc before one of them as Alt.
    if (const std::ptrdiff_t n = Listed(in, stopped, false); n != kNotASequence) return n;
    if (in[1] == kEsc && in.size() > 2) {
        const std::ptrdiff_t n = Listed(in.substr(1), stopped, true);
        if (n == kNeedMore) return kNeedMore;
        if (n > 0) return 1 + n;
    }
    if (in[1] == '[' || in[1] == 'O') {
        const std::ptrdiff_t n = Sequence(in, stopped, false);
        if (n != kNotASequence) return n;
        return 1 + Character(in.substr(1), stopped, true);
    }
    if (in[1] == kEsc) {
        // Esc before a sequence is Alt with its key, as some terminals send
        // Alt with a cursor key; else it is Esc itself.
        if (in.size() == 2 && !stopped) return kNeedMore;
        if (in.size() > 2 && (in[2] == '[' || in[2] == 'O')) {
            const std::ptrdiff_t n = Sequence(in.substr(1), stopped, true);
            if (n == kNeedMore) return kNeedMore;
            if (n > 0) return 1 + n;
        }
        Key(VK_ESCAPE, "", 0);
        return 1;
    }
    const std::ptrdiff_t n = Character(in.substr(1), stopped, true);
    return n == kNeedMore ? kNeedMore : 1 + n;
}

std::ptrdiff_t KeyDecoder::Sequence(std::string_view in, bool stopped, bool alt) {
    return in[1] == '[' ? ControlSequence(in, stopped, alt) : SingleShift(in, stopped, alt);
}

// ESC [ parameters final: keys with their modifiers, mouse reports, the
// paste's start marker. Complete sequences the dialog has no use for (a
// terminal's replies, focus reports) are dropped.
std::ptrdiff_t KeyDecoder::ControlSequence(std::string_view in, bool stopped, bool alt) {
    if (in.size() < 3) return stopped ? kNotASequence : kNeedMore;
    if (in[2] == 'M') return X10Mouse(in, stopped);
    if (in[2] == '[') {
        // The Linux console's F1 to F5: ESC [ [ A to E.
        if (in.size() < 4) return stopped ? kNotASequence : kNeedMore;
        if (!IsFinal(static_cast<unsigned char>(in[3]))) return kNotASequence;
        if (in[3] >= 'A' && in[3] <= 'E') Key(VK_F1 + static_cast<unsigned>(in[3] - 'A'), "", alt ? kAlt : 0);
        return 4;
    }
    std::size_t i = 2;
    char marker = 0;
    if (in[i] >= 0x3C && in[i] <= 0x3F) marker = in[i++];
    int params[3] = {0, 0, 0};
    int count = 0;  // parameters seen
    for (; i < in.size() && !IsFinal(static_cast<unsigned char>(in[i])); ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (i + 1 >= kMaxSequence || c < 0x20 || c > 0x3F) return kNotASequence;
        if (count == 0) count = 1;
        if (c == ';') ++count;
        else if (c >= '0' && c <= '9' && count <= 3) params[count - 1] = std::min(params[count - 1] * 10 + (c - '0'), 9999);
    }
    if (i == in.size()) return stopped ? kNotASequence : kNeedMore;
    const char final = in[i];
    const int modifiers = (count >= 2 && params[1] > 0 ? params[1] - 1 : 0) | (alt ? kAlt : 0);
    if (marker == '<') {
        // SGR mouse reports: ESC [ < button ; column ; row M, or m on release.
        if ((final == 'M' || final == 'm') && count >= 3) Mouse(params[0], params[1] - 1, params[2] - 1, final == 'm');
    } else if (marker == 0) {
        if (final == '~' && params[0] == 200) m_pasting = true;
        else if (final == '~') Key(TildeKey(params[0]), "", modifiers);
        else if (final == 'Z') Key(VK_TAB, "", modifiers | kShift);
        else Key(LetterKey(final), "", modifiers);
    }
    return static_cast<std::ptrdiff_t>(i + 1);
}

// ESC O final, with a modifier digit on some terminals: cursor keys and
// F1 to F4 as terminals send them in application mode, and keypad Enter.
std::ptrdiff_t KeyDecoder::SingleShift(std::string_view in, bool stopped, bool alt) {
    std::size_t i = 2;
    int modifiers = alt ? kAlt : 0;
    if (i < in.size() && in[i] >= '2' && in[i] <= '9') modifiers |= in[i++] - '1';
    if (i >= in.size()) return stopped ? kNotASequence : kNeedMore;
    if (!IsFinal(static_cast<unsigned char>(in[i]))) return kNotASequence;
    Key(in[i] == 'M' ? VK_RETURN : LetterKey(in[i]), "", modifiers);
    return static_cast<std::ptrdiff_t>(i + 1);
}

// ESC [ M button column row, each a byte offset by 32.
std::ptrdiff_t KeyDecoder::X10Mouse(std::string_view in, bool stopped) {
    if (in.size() < 6) {
        for (std::size_t i = 3; i < in.size(); ++i)
            if (static_cast<unsigned char>(in[i]) < 0x20) return kNotASequence;
        return stopped ? kNotASequence : kNeedMore;
    }
    const int b = static_cast<unsigned char>(in[3]), x = static_cast<unsigned char>(in[4]),
              y = static_cast<unsigned char>(in[5]);
    if (b < 0x20 || x < 0x20 || y < 0x20) return kNotASequence;
    // The release does not say which button; the left one is the only one pressed.
    Mouse(b - 32, x - 33, y - 33, ((b - 32) & 3) == 3);
    return 6;
}

void KeyDecoder::Mouse(int button, int x, int y, bool release) {
    if ((button & 32) != 0 || x < 0 || y < 0) return;  // motion, or off the screen
    InputEvent e;
    e.pt = {x, y};
    e.shift = (button & 4) != 0;
    e.alt = (button & 8) != 0;
    e.ctrl = (button & 16) != 0;
    const int which = button & 3;
    if ((button & 64) != 0) {
        if (release || which > 1) return;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = which == 0 ? 1 : -1;
    } else if (release && (which == 0 || which == 3)) {
        e.kind = InputEvent::Kind::MouseUp;
    } else if (!release && which == 0) {
        e.kind = InputEvent::Kind::MouseDown;
    } else {
        return;
    }
    m_events.push_back(std::move(e));
}

// One character typed, with Alt when Esc came before it.
std::ptrdiff_t KeyDecoder::Character(std::string_view in, bool stopped, bool alt) {
    const unsigned char b = static_cast<unsigned char>(in[0]);
    const int modifiers = alt ? kAlt : 0;
    if (b == '\r' || b == '\n') Key(VK_RETURN, "", modifiers);
    else if (b == '\t') Key(VK_TAB, "", modifiers);
    else if (b == 0x7F || b == 0x08) Key(VK_BACK, "", modifiers);
    else if (b == ' ') Key(VK_SPACE, " ", modifiers);
    else if (b >= 1 && b <= 26) Key('A' + b - 1u, "", modifiers | kCtrl);
    else if (b < 0x20) {
        // NUL, Esc after Esc, and Ctrl with \ ] ^ _: no key of a dialog.
    } else if (b < 0x80) {
        unsigned vk = 0;
        int shift = 0;
        if (b >= 'a' && b <= 'z') vk = 'A' + static_cast<unsigned>(b - 'a');
        else if (b >= 'A' && b <= 'Z') vk = b, shift = kShift;
        else if (b >= '0' && b <= '9') vk = b;
        std::string text(1, static_cast<char>(b));
        // Alt with a letter is a mnemonic, which is matched in lower case.
        if (alt && vk >= 'A' && vk <= 'Z') text = std::string(1, static_cast<char>(vk - 'A' + 'a'));
        Key(vk, std::move(text), modifiers | shift);
    } else if (!m_utf8) {
        wchar_t wc;
        const std::ptrdiff_t n = LocaleChar(in, wc);
        if (n == 0) return stopped ? 1 : kNeedMore;
        if (n < 0) return 1;  // a byte that starts no character is dropped
        std::string text;
        text::AppendUtf8(text, static_cast<char32_t>(wc));
        Key(0, std::move(text), modifiers);
        return n;
    } else {
        const std::size_t need = Utf8Length(b);
        if (need == 0) return 1;  // a byte that starts no character is dropped
        if (in.size() < need) {
            // Cut: the rest may still come, unless what came cannot continue it.
            for (std::size_t i = 1; i < in.size(); ++i)
                if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) return 1;
            return stopped ? 1 : kNeedMore;
        }
        if (text::CharLength(in, 0) != need) return 1;
        Key(0, std::string(in.substr(0, need)), modifiers);
        return static_cast<std::ptrdiff_t>(need);
    }
    return 1;
}

void KeyDecoder::Key(unsigned vk, std::string text, int modifiers) {
    if (vk == 0 && text.empty()) return;  // a sequence for a key no dialog has
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.vk = vk;
    e.text = std::move(text);
    e.shift = (modifiers & kShift) != 0;
    e.alt = (modifiers & (kAlt | kMeta)) != 0;
    e.ctrl = (modifiers & kCtrl) != 0;
    m_events.push_back(std::move(e));
}

// Bytes as UTF-8 text, converted from the locale's character set where it is
// not UTF-8; bytes that start no character are dropped.
std::string KeyDecoder::Text(std::string_view bytes) const {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (!m_utf8) {
            wchar_t wc;
            const std::ptrdiff_t n = LocaleChar(bytes.substr(i), wc);
            if (n > 0) text::AppendUtf8(out, static_cast<char32_t>(wc));
            i += n > 0 ? static_cast<std::size_t>(n) : 1;
        } else {
            const std::size_t len = text::CharLength(bytes, i);
            if (len > 1) out.append(bytes.substr(i, len));
            i += len;
        }
    }
    return out;
}

}  // namespace ui::display
