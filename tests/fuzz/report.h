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

}  // namespace fuzz_report
