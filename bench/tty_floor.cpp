// The floor under a terminal lookup dialog: ncurses, a query line, and on
// Enter a blocking hosts-file lookup whose names and addresses are printed
// below it. Ctrl+D ends it.
#include <arpa/inet.h>
#include <curses.h>
#include <netdb.h>

#include <clocale>
#include <string>

namespace {

void Show(const std::string& query) {
    move(3, 2);
    clrtobot();
    const hostent* h = gethostbyname(query.c_str());
    if (h == nullptr) {
        mvaddstr(3, 2, "not found");
        return;
    }
    mvaddstr(3, 2, h->h_name);
    int row = 4;
    for (char** a = h->h_aliases; *a != nullptr && row < LINES - 1; ++a) mvaddstr(row++, 4, *a);
    for (char** a = h->h_addr_list; *a != nullptr && row < LINES - 1; ++a) {
        char text[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, *a, text, sizeof text);
        mvaddstr(row++, 4, text);
    }
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    box(stdscr, 0, 0);
    mvaddstr(1, 2, "Name or Address:");
    std::string query;
    move(1, 19);
    refresh();
    for (;;) {
        const int c = getch();
        if (c == 4 || c == ERR) break;
        if (c == '\n' || c == '\r' || c == KEY_ENTER) {
            Show(query);
        } else if ((c == KEY_BACKSPACE || c == 127) && !query.empty()) {
            query.pop_back();
            mvaddch(1, 19 + static_cast<int>(query.size()), ' ');
        } else if (c >= 0x20 && c < 0x7F) {
            mvaddch(1, 19 + static_cast<int>(query.size()), static_cast<chtype>(c));
            query += static_cast<char>(c);
        }
        move(1, 19 + static_cast<int>(query.size()));
        refresh();
    }
    endwin();
    return 0;
}
