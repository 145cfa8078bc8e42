#include "app/ui/display/tty/tty_driver.h"

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "app/ui/display/descriptor_shortage.h"
#include "app/ui/text/text.h"
#include "app/ui/display/tty/terminal_keys.h"
#include "app/ui/display/tty/terminal_modes.h"
#include "app/ui/display/tty/terminal_rescue.h"

namespace ui::display {

namespace {

using terminal_modes::Capability;

// Whether the terminal has colours; the frame writer uses them only where
// it also has setaf and setab.
bool HasColours() { return tigetnum("colors") > 0 && tigetnum("pairs") > 0; }

// Whether the locale's character set holds a code point: the C library's
// wchar_t is the code point in every locale.
bool LocaleHolds(char32_t cp) {
    std::mbstate_t st{};
    char buf[MB_LEN_MAX];
    return std::wcrtomb(buf, static_cast<wchar_t>(cp), &st) != static_cast<std::size_t>(-1);
}

// The longest OSC 52 sequence sent.
constexpr std::size_t kMaxOsc52 = 100000;

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// The notice in lines of at most width columns, broken at blanks where it
// can; it is ASCII.
std::vector<std::string> WrapToWidth(std::string_view text, int width) {
    const std::size_t w = static_cast<std::size_t>(std::max(1, width));
    std::vector<std::string> lines;
    while (!text.empty()) {
        if (text.size() <= w) {
            lines.emplace_back(text);
            break;
        }
        std::size_t cut = text.rfind(' ', w);
        const bool atBlank = cut != std::string_view::npos && cut > 0;
        if (!atBlank) cut = w;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(atBlank ? cut + 1 : cut);
    }
    return lines;
}

}  // namespace

std::unique_ptr<TtyDriver> TtyDriver::Open(std::string& whyNot) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        whyNot = "standard input and output are not a terminal, and no X display is reachable.";
        return nullptr;
    }
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) != 0) {
        whyNot = "the terminal's modes cannot be read.";
        return nullptr;
    }
    // Signals arrive through the loop's one wait; their handler only tells it.
    auto signals = std::make_unique<SignalWait>(std::initializer_list<int>{SIGWINCH, SIGTSTP, SIGCONT});
    if (!signals->Ok()) {
        whyNot = std::string("the terminal's signals cannot be waited for: ") + std::strerror(signals->Error()) + ".";
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    const std::string name = term != nullptr && *term != '\0' ? term : "(none)";
    if (!terminal_modes::Load()) {
        // The library says no more than that it failed: reading the
        // terminal's description needs a descriptor.
        const std::string shortage = DescriptorShortage();
        if (!shortage.empty())
            whyNot = "the terminal's description cannot be read: " + shortage + ".";
        else
            whyNot = "the terminal cannot be driven (TERM is " + name + "; is TERM set to a known terminal?).";
        return nullptr;
    }
    // A terminal that cannot move its cursor would draw the dialog on one
    // line over and over.
    if (Capability("cup") == nullptr) {
        terminal_modes::Unload();
        whyNot = "the terminal cannot be driven: TERM " + name + " cannot move the cursor.";
        return nullptr;
    }
    // The size the description has taken from the terminal (or LINES and
    // COLUMNS where set).
    const Size size{std::max(1, tigetnum("cols")), std::max(1, tigetnum("lines"))};
    auto driver = std::unique_ptr<TtyDriver>(new TtyDriver(std::move(signals), size, modes, utf8));
    // What the character set lacks is laid out escaped, so widths hold.
    if (!utf8) driver->SetCanShow(LocaleHolds);
    return driver;
}

TtyDriver::TtyDriver(std::unique_ptr<SignalWait> signals, Size size, const termios& modes, bool utf8)
    : GridDriver(size.cx, size.cy), m_signals(std::move(signals)), m_shellModes(modes),
      m_programModes(terminal_modes::ProgramModes(modes)), m_shown(size.cx, size.cy), m_utf8(utf8),
      m_keys(utf8, TerminalKeys()), m_frame(utf8) {
    terminal_modes::Apply(m_programModes);
    // Bracketed paste, and press and release reports of the mouse in the
    // extended form where the terminal has a mouse.
    m_modesOn = "\033[?2004h";
    m_modesOff = "\033[?2004l";
    if (Capability("kmous") != nullptr) {
        m_modesOn += "\033[?1000h\033[?1006h";
        m_modesOff += "\033[?1006l\033[?1000l";
    }
    // The screen taken over with the first frame, in its one write.
    m_frame.Prefix(terminal_modes::Enter(size.cy, true) + m_modesOn);
    // NO_COLOR, set and not empty, asks every program for no colours.
    const char* noColor = std::getenv("NO_COLOR");
    m_frame.UseColours(HasColours() && (noColor == nullptr || *noColor == '\0'));
    // What a crash writes: our modes off, plain attributes, the cursor
    // shown, the main screen back.
    std::string reset = m_modesOff;
    for (const char* cap : {"sgr0", "cnorm", "rmcup"})
        if (const char* s = Capability(cap)) reset += s;
    terminal_rescue::Arm(modes, reset);
    m_signals->SetLastResort(terminal_rescue::Rescue);
}

TtyDriver::~TtyDriver() {
    // A terminal that takes no output (stopped, or shown by a program that
    // has stalled) must not hold the end. A screen never taken over is
    // not given back.
    const std::string leave = m_tookOver ? m_modesOff + terminal_modes::Leave(m_shown.Rows()) : std::string();
    if (terminal_rescue::WriteWithin(STDOUT_FILENO, leave, terminal_rescue::kWriteBoundMs))
        terminal_modes::Apply(m_shellModes);
    else
        tcsetattr(STDIN_FILENO, TCSANOW, &m_shellModes);
    terminal_rescue::Disarm();
    terminal_modes::Unload();
}

void TtyDriver::SetClipboard(const std::string& text) {
    GridDriver::SetClipboard(text);
    // The terminal's own clipboard too (OSC 52), so a copy can be pasted in
    // the shell; terminals that do not know the sequence ignore it. One that
    // is too long is dropped whole by the terminal (tmux drops a sequence
    // over its 1 MiB input buffer; hterm, and the scripts written for
    // xterm and tmux, stop at 100000 bytes), so a longer copy goes cut at a
    // character there.
    const std::string_view head = "\033]52;c;";
    const std::size_t fits = (kMaxOsc52 - head.size() - 1) / 4 * 3;
    const std::string_view sent = std::string_view(text).substr(0, text::CutAtClusterBoundary(text, fits));
    const std::string sequence = std::string(head) + Base64(sent) + "\a";
    WriteToTerminal(sequence);
}

// Bytes of our own, after what stdio holds.
void TtyDriver::WriteToTerminal(std::string_view bytes) {
    fflush(stdout);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

bool TtyDriver::TooSmall(std::string& notice) {
    const Size need = LargestWindow();
    const CellGrid& screen = Screen();
    if (need.cx <= screen.Cols() && need.cy <= screen.Rows()) return false;
    notice = "Quolt needs a terminal of at least " + std::to_string(need.cx) + " by " + std::to_string(need.cy) +
             "; this one is " + std::to_string(screen.Cols()) + " by " + std::to_string(screen.Rows()) + ".";
    return true;
}

void TtyDriver::Present() {
    Compose();
    std::string notice;
    if (TooSmall(notice)) {
        m_frame.Begin(Screen().Cols(), Screen().Rows(), true);
        const auto lines = WrapToWidth(notice, Screen().Cols());
        for (int y = 0; y < static_cast<int>(lines.size()) && y < Screen().Rows(); ++y)
            m_frame.PutPlainBold(0, y, lines[static_cast<std::size_t>(y)]);
        std::fflush(stdout);
        m_frame.End(std::nullopt, STDOUT_FILENO);
        m_tookOver = true;
        m_shownValid = false;
        return;
    }
    // Only the cells that changed are written, all in one write.
    const CellGrid& grid = Screen();
    m_frame.Begin(grid.Cols(), grid.Rows(), !m_shownValid);
    for (int y = 0; y < grid.Rows(); ++y) {
        if (m_shownValid && !RowComposed(y)) continue;
        for (int x = 0; x < grid.Cols(); ++x) {
            const Cell& c = grid.At(x, y);
            if (!m_shownValid || !(c == m_shown.At(x, y))) m_frame.Put(x, y, c);
        }
    }
    for (int y = 0; y < grid.Rows(); ++y)
        if (!m_shownValid || RowComposed(y)) m_shown.CopyRow(grid, y);
    m_shownValid = true;
    // What stdio holds goes first. Readers and braille displays follow the
    // cursor: it stays on the focus.
    std::fflush(stdout);
    m_frame.End(FocusPoint(), STDOUT_FILENO);
    m_tookOver = true;
}

void TtyDriver::Resized() {
    winsize ws{};
    int cols = m_shown.Cols(), rows = m_shown.Rows();
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols = ws.ws_col;
        rows = ws.ws_row;
    }
    ResizeScreen(cols, rows);
    m_shown.Resize(cols, rows);
    m_shownValid = false;
    m_frame.Forget();
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    m_events.push_back(e);
}

}  // namespace ui::display
