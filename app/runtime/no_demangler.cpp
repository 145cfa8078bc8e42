// The C++ runtime's demangler, wrapped out of every binary that links the
// runtime in (the link wraps __cxa_demangle). Only the runtime's terminate
// handler calls it, to name the type of an exception nothing caught; it is
// 40 KB of code, in the program and again in each module, all of it mapped
// at start-up. Without it that message names the type as the compiler
// mangles it ("St13runtime_error"), what() still after it.
#include <cstddef>

// Status -2, "not a mangled name": the handler shows the name as it is.
extern "C" char* __wrap___cxa_demangle(const char*, char*, std::size_t*, int* status) {
    if (status != nullptr) *status = -2;
    return nullptr;
}
