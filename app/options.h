// The command line's options, answered before any screen opens: --help and
// --version on standard output; any other word starting with '-' is refused,
// which takes nothing from names, since a host name never starts with '-'.
#pragma once

#include <cstdio>

namespace quolt {

// The exit status when an option ends the program here, or -1 when the
// words are all names (or none) and the dialog runs.
int AnswerOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace quolt
