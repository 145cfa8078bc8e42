// What every target that paints checks after each step: the screen holds
// valid UTF-8 and no raw control or format character, and one window has
// the keyboard.
#pragma once

#include <string>

#include "app/ui/user/window.h"
#include "tests/fuzz/report.h"
#include "tests/fuzz/utf8_oracle.h"

namespace fuzz_screen {

inline void CheckScreen(const std::string& screen) {
    char32_t cp = 0;
    for (std::size_t pos = 0; pos < screen.size();) {
        fuzz_report::Check(fuzz_oracle::Decode(screen, pos, cp), "invalid UTF-8 on the screen");
        fuzz_report::Check(
            cp == '\n' || (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && !fuzz_oracle::IsFormat(cp)),
            "a raw control or format character on the screen");
    }
}

inline void CheckKeyboard() { fuzz_report::Check(ui::GetFocus() != nullptr, "no window has the keyboard"); }

}  // namespace fuzz_screen
