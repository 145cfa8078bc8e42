#include "app/options.h"

#include <cstring>

namespace quolt {

namespace {

constexpr const char* kUsage =
    "Usage: quolt [NAME-OR-ADDRESS]\n"
    "       quolt --help | --version\n";

constexpr const char* kHelp =
    "Looks up a host name or an IPv4 address in a dialog: in an X11 window where a\n"
    "display can be opened, otherwise in the terminal. A NAME-OR-ADDRESS given is\n"
    "looked up at once.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int AnswerOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (word == nullptr || word[0] != '-') continue;
        if (std::strcmp(word, "--help") == 0) {
            std::fputs(kUsage, out);
            std::fputs(kHelp, out);
            return std::fflush(out) == 0 ? 0 : 1;
        }
        if (std::strcmp(word, "--version") == 0) {
            std::fputs("quolt " QUOLT_VERSION "\n", out);
            return std::fflush(out) == 0 ? 0 : 1;
        }
        std::fprintf(err, "quolt: %s is not an option (a host name never starts with '-').\n", word);
        std::fputs(kUsage, err);
        return 2;
    }
    return -1;
}

}  // namespace quolt
