#include "app/ui/display/tty/terminal_keys.h"

#include <curses.h>
#include <term.h>

#include <string>

#include "app/ui/display/virtual_keys.h"

namespace ui::display {

namespace {

using namespace keys;

constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

struct Named {
    const char* name;
    unsigned vk;
    int modifiers;
};

// The standard capabilities of the keys a dialog uses.
constexpr Named kStandard[] = {
    {"kcuu1", VK_UP, 0},       {"kcud1", VK_DOWN, 0},        {"kcub1", VK_LEFT, 0},    {"kcuf1", VK_RIGHT, 0},
    {"khome", VK_HOME, 0},     {"kend", VK_END, 0},          {"kich1", VK_INSERT, 0},  {"kdch1", VK_DELETE, 0},
    {"kpp", VK_PRIOR, 0},      {"knp", VK_NEXT, 0},          {"kcbt", VK_TAB, kShift}, {"kent", VK_RETURN, 0},
    {"kLFT", VK_LEFT, kShift}, {"kRIT", VK_RIGHT, kShift},   {"kHOM", VK_HOME, kShift}, {"kEND", VK_END, kShift},
    {"kIC", VK_INSERT, kShift}, {"kDC", VK_DELETE, kShift},  {"kPRV", VK_PRIOR, kShift}, {"kNXT", VK_NEXT, kShift},
    {"kri", VK_UP, kShift},    {"kind", VK_DOWN, kShift},    {"ka1", VK_HOME, 0},      {"ka3", VK_PRIOR, 0},
    {"kc1", VK_END, 0},        {"kc3", VK_NEXT, 0},          {"kUP", VK_UP, kShift},   {"kDN", VK_DOWN, kShift},
};

// The extended names of modified keys: the Shift name above with a digit
// from 3 (Alt) to 7 (Ctrl+Alt), one more than the modifier bits, as in
// xterm's modifier parameter.
constexpr Named kModified[] = {
    {"kUP", VK_UP, 0},     {"kDN", VK_DOWN, 0},     {"kLFT", VK_LEFT, 0}, {"kRIT", VK_RIGHT, 0},
    {"kHOM", VK_HOME, 0},  {"kEND", VK_END, 0},     {"kIC", VK_INSERT, 0}, {"kDC", VK_DELETE, 0},
    {"kPRV", VK_PRIOR, 0}, {"kNXT", VK_NEXT, 0},
};

const char* StringCapability(const std::string& name) {
    const char* s = tigetstr(name.c_str());
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

void Add(std::vector<TerminalKey>& keys, const std::string& name, unsigned vk, int modifiers) {
    const char* s = StringCapability(name);
    if (s == nullptr) return;
    TerminalKey k;
    k.bytes = s;
    k.vk = vk;
    k.shift = (modifiers & kShift) != 0;
    k.alt = (modifiers & kAlt) != 0;
    k.ctrl = (modifiers & kCtrl) != 0;
    keys.push_back(std::move(k));
}

}  // namespace

std::vector<TerminalKey> TerminalKeys() {
    std::vector<TerminalKey> keys;
    for (const Named& n : kStandard) Add(keys, n.name, n.vk, n.modifiers);
    for (const Named& n : kModified) {
        for (int digit = 3; digit <= 7; ++digit) Add(keys, n.name + std::to_string(digit), n.vk, digit - 1);
    }
    for (unsigned f = 0; f < 12; ++f) Add(keys, "kf" + std::to_string(f + 1), VK_F1 + f, 0);
    return keys;
}

}  // namespace ui::display
