#include "app/ui/display/headless/headless_driver.h"

#include <poll.h>

#include <cerrno>
#include <cstdio>

#include "app/ui/text/text.h"

namespace ui::display {

HeadlessDriver::HeadlessDriver(int cols, int rows) : GridDriver(cols, rows) {}

const TopLevelInfo* HeadlessDriver::Told(std::uintptr_t id) const {
    const auto it = m_told.find(id);
    return it != m_told.end() ? &it->second : nullptr;
}

void HeadlessDriver::TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) {
    m_told[id] = info;
    GridDriver::TopLevelChanged(id, info);
}

void HeadlessDriver::TopLevelDestroyed(std::uintptr_t id) {
    m_told.erase(id);
    GridDriver::TopLevelDestroyed(id);
}

void HeadlessDriver::Push(InputEvent event) { m_input.push_back(std::move(event)); }

void HeadlessDriver::Key(unsigned vk, bool shift, bool ctrl, bool alt) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.vk = vk;
    e.shift = shift;
    e.ctrl = ctrl;
    e.alt = alt;
    if (!ctrl && !alt && vk == 0x20) e.text = " ";
    // A terminal reports Alt+letter as the letter with Alt held.
    if (alt && vk >= 'A' && vk <= 'Z') e.text = std::string(1, static_cast<char>(vk - 'A' + 'a'));
    Push(std::move(e));
}

void HeadlessDriver::Type(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t n = text::CharLength(utf8, pos);
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        const char c = utf8[pos];
        if (n == 1 && c >= 'a' && c <= 'z') e.vk = static_cast<unsigned>(c - 'a' + 'A');
        else if (n == 1 && c >= 'A' && c <= 'Z') e.vk = static_cast<unsigned>(c), e.shift = true;
        else if (n == 1 && c >= '0' && c <= '9') e.vk = static_cast<unsigned>(c);
        else if (n == 1 && c == ' ') e.vk = 0x20;
        e.text = std::string(utf8.substr(pos, n));
        Push(std::move(e));
        pos += n;
    }
}

void HeadlessDriver::Click(Point screen) {
    InputEvent down;
    down.kind = InputEvent::Kind::MouseDown;
    down.pt = screen;
    Push(down);
    InputEvent up = down;
    up.kind = InputEvent::Kind::MouseUp;
    Push(up);
}

void HeadlessDriver::ResizeScreen(int cols, int rows) {
    GridDriver::ResizeScreen(cols, rows);
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    Push(e);
}

bool HeadlessDriver::WaitForPosted() {
    if (m_wakeFd < 0) return false;
    pollfd p{m_wakeFd, POLLIN, 0};
    int rc;
    while ((rc = poll(&p, 1, static_cast<int>(m_bound.count()))) < 0 && errno == EINTR) {
    }
    return rc > 0;
}

bool HeadlessDriver::TakePending(InputEvent& event) {
    if (m_input.empty()) return false;
    event = std::move(m_input.front());
    m_input.pop_front();
    return true;
}

bool HeadlessDriver::Wait(int wakeFd, InputEvent& event) {
    m_wakeFd = wakeFd;
    for (;;) {
        pollfd p{wakeFd, POLLIN, 0};
        // Something posted is taken before scripted input, as a real screen's
        // wait would report a wake-up that is already due.
        if (poll(&p, 1, 0) > 0) return false;
        if (TakePending(event)) return true;
        if (m_idle) {
            // A step may run a nested loop that waits here again, or install
            // another step: call a copy, and drop only the one that ended.
            const auto step = m_idle;
            const unsigned generation = m_idleGeneration;
            if (!step() && generation == m_idleGeneration) m_idle = nullptr;
            // The step may have changed anything: let the loop look again.
            return false;
        }
        int rc;
        while ((rc = poll(&p, 1, static_cast<int>(m_bound.count()))) < 0 && errno == EINTR) {
        }
        if (rc > 0) return false;
        std::fprintf(stderr, "headless driver: nothing happened for %lld ms; ending the run\n",
                     static_cast<long long>(m_bound.count()));
        m_timedOut = true;
        event = InputEvent{};
        event.kind = InputEvent::Kind::Quit;
        return true;
    }
}

}  // namespace ui::display
