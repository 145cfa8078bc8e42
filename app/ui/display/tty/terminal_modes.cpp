#include "app/ui/display/tty/terminal_modes.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace ui::display::terminal_modes {

namespace {

void Add(std::string& out, const char* name) {
    if (const char* s = Capability(name)) out += WithoutPadding(s);
}

}  // namespace

std::string WithoutPadding(const char* s) {
    std::string out;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* q = p + 2;
            while ((*q >= '0' && *q <= '9') || *q == '.' || *q == '*' || *q == '/') ++q;
            if (*q == '>') {
                p = q;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

bool Load() {
    int status = 0;
    return setupterm(nullptr, STDOUT_FILENO, &status) == OK;
}

void Unload() {
    if (cur_term != nullptr) del_curterm(cur_term);
}

const char* Capability(const char* name) {
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

termios ProgramModes(const termios& shell) {
    termios t = shell;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
    t.c_lflag |= ISIG;
    // Ctrl+S would stop the output, and the next write would wait until
    // Ctrl+Q, as in any full-screen program.
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

bool Apply(const termios& modes) {
    return tcsetattr(STDIN_FILENO, TCSADRAIN, &modes) == 0;
}

std::string Enter(int rows, bool first) {
    std::string out;
    if (first) Add(out, "enacs");
    Add(out, "smcup");
    if (const char* csr = Capability("csr")) out += WithoutPadding(tiparm(csr, 0, rows - 1));
    Add(out, "sgr0");
    Add(out, "rmir");
    if (tigetflag("am") > 0 && Capability("rmam") != nullptr) Add(out, "smam");
    Add(out, "civis");
    return out;
}

std::string Leave(int rows) {
    std::string out;
    if (const char* cup = Capability("cup")) out += WithoutPadding(tiparm(cup, rows - 1, 0));
    Add(out, "cnorm");
    Add(out, "rmcup");
    // Some terminals count tab stops from where the cursor was.
    out += '\r';
    Add(out, "rmkx");
    return out;
}

}  // namespace ui::display::terminal_modes
