// Holds a UDP port on 127.0.0.1 open and never answers: a silent name server
// for the terminal tests. Usage: quolt_silent_udp PORT [READY_FILE]
// READY_FILE, where given, is made once the port is held, for a caller that
// must not query before.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/silent_udp_server.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s PORT [READY_FILE]\n", argv[0]);
        return 2;
    }
    testing_support::SilentUdpServer server(static_cast<unsigned short>(std::atoi(argv[1])));
    if (!server.Listening()) return 1;
    if (argc == 3) {
        std::FILE* ready = std::fopen(argv[2], "w");
        if (ready == nullptr || std::fclose(ready) != 0) {
            std::perror(argv[2]);
            return 1;
        }
    }
    pause();
    return 0;
}
