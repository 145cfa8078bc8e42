// How a fuzz target reports a broken rule: the rule, what the failing input
// did (set step by step), then an abort that libFuzzer catches and saves
// the input for.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_report {

// What the step being checked did.
inline std::string& Step() {
    static std::string step;
    return step;
}

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "broken: %s\n  after: %s\n", what.c_str(), Step().c_str());
    std::abort();
}

inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// Whether a target says each step and what it reached on standard error, for
// reading what a seed does: QUOLT_FUZZ_REACHED=1 fuzz_NAME FILE.
inline bool Say() {
    static const bool say = std::getenv("QUOLT_FUZZ_REACHED") != nullptr;
    return say;
}

}  // namespace fuzz_report
