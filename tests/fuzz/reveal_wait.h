// A user's pause, for the targets that drive windows: a top-level window
// that opens over others is held back a moment (so that one closing at
// once never shows), and waiting that moment out shows it. A pause with no
// window opening since the last one changes nothing, so it costs nothing.
#pragma once

#include <chrono>
#include <set>
#include <thread>

#include "app/ui/user/reveal_hold.h"
#include "app/ui/user/window.h"

namespace fuzz_reveal {

class RevealWait {
public:
    // At each step: notes when a top-level window was first seen shown.
    void Look() {
        std::set<ui::HWND> shown;
        for (ui::HWND w : ui::EnumTopLevelWindows())
            if (ui::IsWindowVisible(w)) shown.insert(w);
        for (ui::HWND w : shown)
            if (m_shown.count(w) == 0) m_due = std::chrono::steady_clock::now() + kHeld;
        m_shown = std::move(shown);
    }
    // Waits until every window seen opening is due to be shown; the loop
    // then shows it before the next step.
    void Pause() {
        if (std::chrono::steady_clock::now() < m_due) std::this_thread::sleep_until(m_due);
    }

private:
    static constexpr auto kHeld = ui::detail::RevealHold::kDelay + std::chrono::milliseconds(2);
    std::set<ui::HWND> m_shown;
    std::chrono::steady_clock::time_point m_due{};
};

}  // namespace fuzz_reveal
