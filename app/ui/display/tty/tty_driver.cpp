#include "app/ui/display/tty/tty_driver.h"

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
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

#include "app/ui/display/text.h"
#include "app/ui/display/virtual_keys.h"

namespace ui::display {

namespace {

// Key codes of our own for the bracketed-paste markers.
constexpr int kPasteStart = KEY_MAX + 1;
constexpr int kPasteEnd = KEY_MAX + 2;

using namespace keys;

sigset_t HandledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT}) sigaddset(&set, s);
    return set;
}

// Where the locale is not UTF-8, lines and corners come from the terminal's
// own line-drawing set, named by its letters; 0 for any other cell.
chtype LineDrawing(std::string_view ch) {
    static const std::pair<const char*, unsigned char> kLines[] = {
        {"─", 'q'}, {"═", 'q'}, {"│", 'x'}, {"║", 'x'}, {"┌", 'l'}, {"┐", 'k'}, {"└", 'm'}, {"┘", 'j'},
        {"╔", 'l'}, {"╗", 'k'}, {"╚", 'm'}, {"╝", 'j'}, {"├", 't'}, {"┤", 'u'}, {"▲", '-'}, {"▼", '.'},
    };
    for (const auto& [from, letter] : kLines)
        if (ch == from) return NCURSES_ACS(letter);
    return 0;
}

// Whether the locale's character set holds a code point: the C library's
// wchar_t is the code point in every locale.
bool LocaleHolds(char32_t cp) {
    std::mbstate_t st{};
    char buf[MB_LEN_MAX];
    return std::wcrtomb(buf, static_cast<wchar_t>(cp), &st) != static_cast<std::size_t>(-1);
}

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

short PairOf(CellRole role) { return static_cast<short>(static_cast<int>(role) + 1); }

attr_t CursesAttrs(const Cell& c, bool colour) {
    attr_t a = A_NORMAL;
    if (c.attr & kBold) a |= A_BOLD;
    if (c.attr & kReverse) a |= A_REVERSE;
    if (c.attr & kUnderline) a |= A_UNDERLINE;
    if (c.attr & kDim) a |= A_DIM;
    if (colour) a |= COLOR_PAIR(PairOf(c.role));
    return a;
}

// One cell in the locale's character set, which the grid has made sure holds
// it; ncurses converts.
void PutInLocale(int y, int x, std::string_view ch, attr_t a) {
    if (const chtype line = LineDrawing(ch)) {
        mvaddch(y, x, line | a);
        return;
    }
    wchar_t wide[CCHARW_MAX + 1] = {};
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < ch.size() && n < CCHARW_MAX;) {
        const std::size_t len = CharLength(ch, pos);
        wide[n++] = static_cast<wchar_t>(DecodeChar(ch, pos, len));
        pos += len;
    }
    cchar_t cell;
    setcchar(&cell, wide, a & ~A_COLOR, static_cast<short>(PAIR_NUMBER(a)), nullptr);
    mvadd_wch(y, x, &cell);
}

// Text is held as UTF-8 whatever the locale.
std::string Utf8(wint_t wc) {
    std::string out;
    if (wc <= 0x10FFFF && (wc < 0xD800 || wc > 0xDFFF)) AppendUtf8(out, static_cast<char32_t>(wc));
    return out;
}

}  // namespace

std::unique_ptr<TtyDriver> TtyDriver::Open(std::string& whyNot) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        whyNot = "standard input and output are not a terminal, and no X display is reachable.";
        return nullptr;
    }
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Signals arrive through the loop's one wait, never in a handler.
    const sigset_t set = HandledSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    const int sfd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr || sfd < 0) {
        if (sfd >= 0) close(sfd);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        whyNot = "the terminal cannot be driven (is TERM set to a known terminal?).";
        return nullptr;
    }
    auto driver = std::unique_ptr<TtyDriver>(new TtyDriver(sfd, screen));
    driver->m_utf8 = utf8;
    // What the character set lacks is laid out escaped, so widths hold.
    if (!utf8) driver->SetCanShow(LocaleHolds);
    return driver;
}

TtyDriver::TtyDriver(int signalFd, void* screen)
    : GridDriver(COLS, LINES), m_signalFd(signalFd), m_screen(screen), m_shown(COLS, LINES) {
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);  // Esc answers at once, yet escape sequences still parse
    curs_set(0);
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED, nullptr);
    mouseinterval(0);
    define_key("\033[200~", kPasteStart);
    define_key("\033[201~", kPasteEnd);
    std::fputs("\033[?2004h", stdout);  // bracketed paste
    std::fflush(stdout);
    // NO_COLOR, set and not empty, asks every program for no colours.
    const char* noColor = std::getenv("NO_COLOR");
    m_colour = has_colors() && (noColor == nullptr || *noColor == '\0');
    if (m_colour) {
        start_color();
        use_default_colors();
        const short colours[][2] = {
            {COLOR_BLACK, COLOR_CYAN},   // Desktop
            {COLOR_BLACK, COLOR_WHITE},  // Face
            {COLOR_BLACK, COLOR_WHITE},  // Frame
            {COLOR_WHITE, COLOR_BLUE},   // ActiveFrame
            {COLOR_BLACK, COLOR_CYAN},   // Field
            {COLOR_BLACK, COLOR_WHITE},  // Button
            {COLOR_WHITE, COLOR_BLUE},   // Selection
            {COLOR_YELLOW, COLOR_BLUE},  // Icon
        };
        for (short i = 0; i < 8; ++i) init_pair(static_cast<short>(i + 1), colours[i][0], colours[i][1]);
    }
}

TtyDriver::~TtyDriver() {
    std::fputs("\033[?2004l", stdout);
    std::fflush(stdout);
    endwin();
    delscreen(static_cast<SCREEN*>(m_screen));
    close(m_signalFd);
    const sigset_t set = HandledSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void TtyDriver::SetClipboard(const std::string& text) {
    GridDriver::SetClipboard(text);
    // The terminal's own clipboard too (OSC 52), so a copy can be pasted in
    // the shell; terminals that do not know the sequence ignore it.
    const std::string sequence = "\033]52;c;" + Base64(text) + "\a";
    fflush(stdout);
    for (std::size_t done = 0; done < sequence.size();) {
        const ssize_t n = write(STDOUT_FILENO, sequence.data() + done, sequence.size() - done);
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
        erase();
        attrset(A_BOLD);
        const auto lines = WrapToWidth(notice, Screen().Cols());
        for (int y = 0; y < static_cast<int>(lines.size()) && y < Screen().Rows(); ++y)
            mvaddstr(y, 0, lines[static_cast<std::size_t>(y)].c_str());
        attrset(A_NORMAL);
        curs_set(0);
        refresh();
        m_shownValid = false;
        return;
    }
    // Only the cells that changed are written, in runs of one look.
    const CellGrid& grid = Screen();
    std::string run;
    for (int y = 0; y < grid.Rows(); ++y) {
        if (m_shownValid && !RowComposed(y)) continue;
        int x = 0;
        while (x < grid.Cols()) {
            const Cell& first = grid.At(x, y);
            if ((m_shownValid && first == m_shown.At(x, y)) || first.IsRightHalf()) {
                ++x;
                continue;
            }
            const int start = x;
            const attr_t a = CursesAttrs(first, m_colour);
            attrset(a);
            run.clear();
            for (; x < grid.Cols(); ++x) {
                const Cell& c = grid.At(x, y);
                if (c.attr != first.attr || c.role != first.role) break;
                if (m_shownValid && c == m_shown.At(x, y)) break;
                if (c.IsRightHalf()) continue;
                if (m_utf8) run += c.Text();
                else PutInLocale(y, x, c.Text(), a);
            }
            if (m_utf8) mvaddstr(y, start, run.c_str());
        }
    }
    attrset(A_NORMAL);
    for (int y = 0; y < grid.Rows(); ++y)
        if (!m_shownValid || RowComposed(y)) m_shown.CopyRow(grid, y);
    m_shownValid = true;
    const std::optional<Point>& caret = Caret();
    if (caret && caret->x >= 0 && caret->y >= 0 && caret->x < COLS && caret->y < LINES) {
        move(caret->y, caret->x);
        curs_set(1);
    } else {
        curs_set(0);
    }
    refresh();
}

void TtyDriver::PushKey(unsigned vk, std::string text, bool shift, bool ctrl, bool alt) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.vk = vk;
    e.text = std::move(text);
    e.shift = shift;
    e.ctrl = ctrl;
    e.alt = alt;
    m_events.push_back(std::move(e));
}

void TtyDriver::ReadInput() {
    bool alt = false;
    for (;;) {
        wint_t ch;
        const int kind = get_wch(&ch);
        if (kind == ERR) break;
        if (m_pasting) {
            if (kind == KEY_CODE_YES && static_cast<int>(ch) == kPasteEnd) {
                m_pasting = false;
                InputEvent e;
                e.kind = InputEvent::Kind::Paste;
                e.text = std::move(m_paste);
                m_paste.clear();
                m_events.push_back(std::move(e));
            } else if (kind != KEY_CODE_YES) {
                m_paste += Utf8(ch);
            }
            continue;
        }
        if (kind == KEY_CODE_YES) {
            const int k = static_cast<int>(ch);
            bool shift = false;
            unsigned vk = 0;
            switch (k) {
            case KEY_UP: vk = VK_UP; break;
            case KEY_DOWN: vk = VK_DOWN; break;
            case KEY_LEFT: vk = VK_LEFT; break;
            case KEY_RIGHT: vk = VK_RIGHT; break;
            case KEY_SLEFT: vk = VK_LEFT, shift = true; break;
            case KEY_SRIGHT: vk = VK_RIGHT, shift = true; break;
            case KEY_HOME: vk = VK_HOME; break;
            case KEY_END: vk = VK_END; break;
            case KEY_SHOME: vk = VK_HOME, shift = true; break;
            case KEY_SEND: vk = VK_END, shift = true; break;
            case KEY_PPAGE: vk = VK_PRIOR; break;
            case KEY_NPAGE: vk = VK_NEXT; break;
            case KEY_BACKSPACE: vk = VK_BACK; break;
            case KEY_DC: vk = VK_DELETE; break;
            case KEY_SDC: vk = VK_DELETE, shift = true; break;
            case KEY_IC: vk = VK_INSERT; break;
            case KEY_SIC: vk = VK_INSERT, shift = true; break;
            case KEY_BTAB: vk = VK_TAB, shift = true; break;
            case KEY_ENTER: vk = VK_RETURN; break;
            case KEY_RESIZE: Resized(); continue;
            case kPasteStart: m_pasting = true; continue;
            case KEY_MOUSE: {
                MEVENT m;
                if (getmouse(&m) != OK) continue;
                InputEvent e;
                e.pt = {m.x, m.y};
                if (m.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) {
                    e.kind = InputEvent::Kind::MouseDown;
                    m_events.push_back(e);
                }
                if (m.bstate & (BUTTON1_RELEASED | BUTTON1_CLICKED)) {
                    e.kind = InputEvent::Kind::MouseUp;
                    m_events.push_back(e);
                }
                continue;
            }
            default:
                if (k >= KEY_F(1) && k <= KEY_F(60)) {
                    // Terminals number modified function keys on: +12 Shift,
                    // +24 Ctrl, +48 Alt.
                    const int n = k - KEY_F(1);
                    const int group = n / 12;
                    PushKey(VK_F1 + static_cast<unsigned>(n % 12), "", group == 1 || group == 3, group == 2 || group == 3,
                            alt || group == 4);
                    alt = false;
                }
                continue;
            }
            PushKey(vk, "", shift, false, alt);
            alt = false;
            continue;
        }
        const wchar_t wc = static_cast<wchar_t>(ch);
        if (wc == 27) {
            if (alt) PushKey(VK_ESCAPE, "", false, false, false);
            alt = true;  // Esc alone, or the prefix of Alt+key
            continue;
        }
        if (wc == '\r' || wc == '\n') PushKey(VK_RETURN, "", false, false, alt);
        else if (wc == '\t') PushKey(VK_TAB, "", false, false, alt);
        else if (wc == 127 || wc == 8) PushKey(VK_BACK, "", false, false, alt);
        else if (wc == ' ') PushKey(VK_SPACE, " ", false, false, alt);
        else if (wc > 0 && wc < 27) PushKey('A' + static_cast<unsigned>(wc) - 1, "", false, true, alt);
        else if (wc >= 32) {
            unsigned vk = 0;
            bool shift = false;
            if (wc >= 'a' && wc <= 'z') vk = 'A' + static_cast<unsigned>(wc - 'a');
            else if (wc >= 'A' && wc <= 'Z') vk = static_cast<unsigned>(wc), shift = true;
            else if (wc >= '0' && wc <= '9') vk = static_cast<unsigned>(wc);
            std::string text = Utf8(static_cast<wint_t>(wc));
            if (alt && vk >= 'A' && vk <= 'Z') text = std::string(1, static_cast<char>(vk - 'A' + 'a'));
            PushKey(vk, std::move(text), shift, false, alt);
        }
        alt = false;
    }
    if (alt) PushKey(VK_ESCAPE, "", false, false, false);
}

void TtyDriver::Resized() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        resize_term(ws.ws_row, ws.ws_col);
    ResizeScreen(COLS, LINES);
    m_shown.Resize(COLS, LINES);
    m_shownValid = false;
    clearok(curscr, TRUE);
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    m_events.push_back(e);
}

void TtyDriver::ReadSignals() {
    signalfd_siginfo info;
    while (read(m_signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        switch (info.ssi_signo) {
        case SIGWINCH: Resized(); break;
        case SIGTSTP: {
            // Leave the screen as it was, stop, and come back on SIGCONT.
            std::fputs("\033[?2004l", stdout);
            endwin();
            raise(SIGSTOP);
            std::fputs("\033[?2004h", stdout);
            m_shownValid = false;
            clearok(curscr, TRUE);
            refresh();
            InputEvent e;
            e.kind = InputEvent::Kind::Repaint;
            m_events.push_back(e);
            break;
        }
        case SIGCONT: {
            m_shownValid = false;
            clearok(curscr, TRUE);
            InputEvent e;
            e.kind = InputEvent::Kind::Repaint;
            m_events.push_back(e);
            break;
        }
        default: {
            InputEvent e;
            e.kind = InputEvent::Kind::Quit;
            m_events.push_back(e);
            break;
        }
        }
    }
}

bool TtyDriver::TakePending(InputEvent& event) {
    if (m_events.empty()) {
        // What the terminal has sent already; the wait handles a hang-up.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {m_signalFd, POLLIN, 0}};
        if (poll(fds, 2, 0) > 0) {
            if (fds[1].revents & POLLIN) ReadSignals();
            if (fds[0].revents & POLLIN) ReadInput();
        }
    }
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

bool TtyDriver::Wait(int wakeFd, InputEvent& event) {
    for (;;) {
        if (!m_events.empty()) {
            event = std::move(m_events.front());
            m_events.pop_front();
            return true;
        }
        pollfd fds[3] = {{wakeFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}, {m_signalFd, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            event = InputEvent{};
            event.kind = InputEvent::Kind::Quit;
            return true;
        }
        if (fds[2].revents & POLLIN) ReadSignals();
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            if (fds[1].revents & (POLLHUP | POLLERR) && !(fds[1].revents & POLLIN)) {
                // The terminal went away: end as on SIGHUP.
                InputEvent e;
                e.kind = InputEvent::Kind::Quit;
                m_events.push_back(e);
            } else {
                ReadInput();
            }
        }
        if (!m_events.empty()) continue;
        if (fds[0].revents & POLLIN) return false;
    }
}

}  // namespace ui::display
