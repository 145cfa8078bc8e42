#include "app/ui/display/wayland/wayland_keyboard.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace ui::display {

namespace {

// Expirations taken at once after a stall: the text typed does not run
// away while the loop was busy.
constexpr std::uint64_t kMostRepeatsAtOnce = 4;

// Far more than any layout's keymap text (tens of kilobytes).
constexpr std::uint32_t kMostKeymapBytes = 16u << 20;

itimerspec Period(int firstMs, int everyMs) {
    itimerspec t{};
    t.it_value.tv_sec = firstMs / 1000;
    t.it_value.tv_nsec = static_cast<long>(firstMs % 1000) * 1000000L;
    t.it_interval.tv_sec = everyMs / 1000;
    t.it_interval.tv_nsec = static_cast<long>(everyMs % 1000) * 1000000L;
    return t;
}

}  // namespace

const wl_keyboard_listener WaylandKeyboard::kListener = {
    &WaylandKeyboard::Keymap,    &WaylandKeyboard::Enter,     &WaylandKeyboard::Leave,
    &WaylandKeyboard::Key,       &WaylandKeyboard::Modifiers, &WaylandKeyboard::RepeatInfo,
};

WaylandKeyboard::WaylandKeyboard(wl_keyboard* keyboard, SeatHost& host, InputSerial& serial)
    : m_keyboard(keyboard), m_host(host), m_serial(serial),
      m_timer(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {
    wl_keyboard_add_listener(m_keyboard, &kListener, this);
}

WaylandKeyboard::~WaylandKeyboard() {
    if (wl_keyboard_get_version(m_keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) wl_keyboard_release(m_keyboard);
    else wl_keyboard_destroy(m_keyboard);
    if (m_timer >= 0) close(m_timer);
}

void WaylandKeyboard::Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    // A size past the file's end would fault on the pages read beyond it.
    struct stat file{};
    const bool fits = size > 0 && size <= kMostKeymapBytes && fstat(fd, &file) == 0 &&
                      static_cast<std::uint64_t>(file.st_size) >= size;
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && fits) {
        // Private: from version 7 the compositor may share one read-only map.
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            const char* text = static_cast<const char*>(map);
            // One that does not compile leaves the one before it: that one
            // is compiled first.
            self->Keys();
            // The text ends with its NUL, which xkbcommon does not take.
            self->m_pendingKeymap.assign(text, strnlen(text, size));
            self->m_keymapPending = true;
            munmap(map, size);
        }
    }
    close(fd);
}

XkbKeys& WaylandKeyboard::Keys() {
    if (m_keymapPending) {
        m_keymapPending = false;
        m_keys.SetKeymap(m_pendingKeymap);
        std::string().swap(m_pendingKeymap);
    }
    return m_keys;
}

void WaylandKeyboard::Enter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->m_focus = surface != nullptr ? self->m_host.WindowOf(surface) : 0;
    self->m_focusSurface = self->m_focus != 0 ? surface : nullptr;
    // The compositor gave the keyboard to a window the layer did not
    // activate (a click, a task switcher): the layer decides who has it.
    // A menu's popup has it by its grab, as no activation.
    if (self->m_focus != 0 && !self->m_host.IsActive(self->m_focus) && !self->m_host.IsPopup(self->m_focus)) {
        InputEvent e;
        e.kind = InputEvent::Kind::Activate;
        e.window = self->m_focus;
        self->m_host.Push(std::move(e));
    }
}

void WaylandKeyboard::Leave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->m_focus = 0;
    self->m_focusSurface = nullptr;
    self->StopRepeat();
    self->m_keys.ResetCompose();
}

void WaylandKeyboard::SurfaceGone(wl_surface* surface) {
    if (surface != m_focusSurface || surface == nullptr) return;
    m_focus = 0;
    m_focusSurface = nullptr;
    StopRepeat();
}

void WaylandKeyboard::Key(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key,
                          std::uint32_t state) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    // Wayland's key numbers are the kernel's; xkb's are eight more.
    const std::uint32_t keycode = key + 8;
    // A selection names the latest key or button event: a compositor may
    // take only that one, a release too.
    self->m_serial.last = serial;
    self->m_serial.grab = serial;
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) self->Pressed(keycode);
    else if (keycode == self->m_repeating) self->StopRepeat();
}

void WaylandKeyboard::Modifiers(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t depressed,
                                std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    // The keyboard's latest serial, which a popup's grab must name (a menu
    // opened by Alt+Space after Alt was let go).
    self->m_serial.grab = serial;
    self->Keys().SetModifiers(depressed, latched, locked, group);
}

void WaylandKeyboard::RepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    self->m_rate = rate > 0 ? rate : 0;
    self->m_delay = delay > 0 ? delay : 0;
    if (self->m_rate == 0) self->StopRepeat();
}

void WaylandKeyboard::Pressed(std::uint32_t keycode) {
    if (m_focus == 0) return;
    InputEvent e;
    if (Keys().Press(keycode, e)) {
        e.window = m_focus;
        m_host.Push(std::move(e));
        StartRepeat(keycode);
    }
}

void WaylandKeyboard::StartRepeat(std::uint32_t keycode) {
    // A key that repeats takes the repeat over; a modifier leaves it be.
    if (m_timer < 0 || m_rate == 0 || !Keys().Repeats(keycode)) return;
    StopRepeat();
    // At least a millisecond: a zero first expiry would disarm the timer.
    const itimerspec t = Period(m_delay > 0 ? m_delay : 1, 1000 / m_rate > 0 ? 1000 / m_rate : 1);
    if (timerfd_settime(m_timer, 0, &t, nullptr) == 0) m_repeating = keycode;
}

void WaylandKeyboard::StopRepeat() {
    if (m_repeating == 0) return;
    m_repeating = 0;
    const itimerspec off{};
    timerfd_settime(m_timer, 0, &off, nullptr);
}

void WaylandKeyboard::RepeatDue() {
    std::uint64_t due = 0;
    if (read(m_timer, &due, sizeof due) != static_cast<ssize_t>(sizeof due) || m_repeating == 0 || m_focus == 0)
        return;
    for (std::uint64_t i = 0; i < due && i < kMostRepeatsAtOnce; ++i) {
        InputEvent e;
        if (!Keys().Repeat(m_repeating, e)) return;
        e.window = m_focus;
        m_host.Push(std::move(e));
    }
}

}  // namespace ui::display
