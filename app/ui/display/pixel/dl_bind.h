// A function of a library opened at run time, bound by name; null when the
// library lacks it.
#pragma once

#include <dlfcn.h>

namespace ui::display {

template <typename F>
void Bind(void* lib, F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
}

}  // namespace ui::display
