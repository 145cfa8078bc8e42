// Holds a UDP port on 127.0.0.1 open and never answers: a silent name server
// for the terminal tests. Usage: quolt_silent_udp PORT
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/silent_udp_server.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PORT\n", argv[0]);
        return 2;
    }
    testing_support::SilentUdpServer server(static_cast<unsigned short>(std::atoi(argv[1])));
    if (!server.Listening()) return 1;
    pause();
    return 0;
}
