// The seat's keyboard against a compositor in the test's own process: the
// keymap handed over on a descriptor, the focus, and the repeat of a held
// key on the descriptor the driver's wait polls.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/ui/display/virtual_keys.h"
#include "app/ui/display/wayland/wayland_keyboard.h"
#include "tests/support/inprocess_compositor.h"

namespace ui::display {
namespace {

using namespace test;

// Kernel key numbers of the test keymap's keys.
constexpr std::uint32_t kKeyA = kA - 8, kKeyE = kE - 8, kKeyShift = kShiftKey - 8;

// The keyboard on a connection of the test's own, its keymap sent.
struct Session {
    Connection c;
    Compositor& compositor = c.compositor;
    Host& host = c.host;
    InputSerial serial;
    std::unique_ptr<WaylandKeyboard> keyboard;

    Session() {
        keyboard = std::make_unique<WaylandKeyboard>(wl_seat_get_keyboard(c.seat), host, serial);
        Pump();
        compositor.SendKeymap();
    }
    ~Session() { keyboard.reset(); }
    void Pump() { c.Pump(); }
    std::string Typed() const {
        std::string t;
        for (const InputEvent& e : host.events)
            if (e.kind == InputEvent::Kind::Key) t += e.text.empty() ? "<" + std::to_string(e.vk) + ">" : e.text;
        return t;
    }
    // Waits, as the driver does, for the repeat's descriptor: true when it fired.
    bool RepeatFired(int timeoutMs) {
        const int fd = keyboard->RepeatFd();
        if (fd < 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1) return false;
        keyboard->RepeatDue();
        return true;
    }
};

TEST(WaylandKeyboard, KeysGoToTheFocusedWindowThroughTheCompositorsKeymap) {
    Session s;
    s.compositor.Enter();
    s.compositor.Key(kKeyA, true);
    s.compositor.Key(kKeyA, false);
    s.compositor.Modifiers(kShift);
    s.compositor.Key(kKeyE, true);
    s.compositor.Key(kKeyE, false);
    s.Pump();
    ASSERT_EQ(s.host.events.size(), 3u);
    // Given the keyboard by the compositor, not the layer: the layer decides.
    EXPECT_EQ(s.host.events[0].kind, InputEvent::Kind::Activate);
    EXPECT_EQ(s.host.events[0].window, 7u);
    EXPECT_EQ(s.Typed(), "aE");
    EXPECT_EQ(s.host.events[1].window, 7u);
    EXPECT_TRUE(s.host.events[2].shift);
    EXPECT_EQ(s.serial.last, s.compositor.serial);  // the last key's, a release
    // Neither the modifiers nor a new entry are events a grab may name.
    const std::uint32_t keySerial = s.serial.last;
    s.compositor.Modifiers(0);
    s.compositor.Leave();
    s.compositor.Enter();
    s.Pump();
    EXPECT_EQ(s.serial.last, keySerial);
    EXPECT_EQ(s.keyboard->FocusSurface(), s.host.ours);
}

// A keymap the compositor sizes wrongly is refused, and the one before
// stays: a size of nothing, one past the file's end (its pages beyond the
// end would fault when read) and a size no keymap has.
TEST(WaylandKeyboard, AKeymapSizedPastItsFileOrAsNothingIsRefused) {
    const long page = sysconf(_SC_PAGESIZE);
    struct Case {
        const char* what;
        std::uint32_t size;  // declared, for a file of one page
    };
    const Case cases[] = {{"nothing", 0},
                          {"past the end", static_cast<std::uint32_t>(page) * 64},
                          {"of the largest size", 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        Session s;
        // A page of keymap text with no NUL in it: a reader that trusts the
        // size reads on past the file.
        std::string text = kKeymap;
        text.resize(static_cast<std::size_t>(page), ' ');
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        wl_keyboard_send_keymap(s.compositor.keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, c.size);
        close(fd);
        s.compositor.Enter();
        s.compositor.Key(kKeyA, true);
        s.compositor.Key(kKeyA, false);
        s.Pump();
        EXPECT_EQ(s.Typed(), "a") << c.what;
    }
}

// A keymap that does not compile leaves the one before it, even where
// neither was needed yet when the second came.
TEST(WaylandKeyboard, AKeymapThatDoesNotCompileLeavesTheOneBefore) {
    Session s;
    const std::string text = "xkb_keymap { this is not a keymap";
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.c_str(), text.size() + 1), static_cast<ssize_t>(text.size() + 1));
    wl_keyboard_send_keymap(s.compositor.keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                            static_cast<std::uint32_t>(text.size() + 1));
    close(fd);
    s.compositor.Enter();
    s.compositor.Key(kKeyA, true);
    s.compositor.Key(kKeyA, false);
    s.Pump();
    EXPECT_EQ(s.Typed(), "a");
}

// The keyboard's entry asks no activation of a window the layer activated
// already, nor of a popup, which has the keyboard by its grab: the key is
// the only event.
TEST(WaylandKeyboard, AnActiveWindowOrAPopupIsNotActivatedAgain) {
    const struct {
        const char* what;
        bool active, popup;
    } cases[] = {{"a window the layer activated", true, false}, {"a popup with its grab", false, true}};
    for (const auto& c : cases) {
        Session s;
        s.host.active = c.active;
        s.host.popup = c.popup;
        s.compositor.Enter();
        s.compositor.Key(kKeyA, true);
        s.Pump();
        ASSERT_EQ(s.host.events.size(), 1u) << c.what;
        EXPECT_EQ(s.Typed(), "a") << c.what;
    }
}

TEST(WaylandKeyboard, KeysWithoutTheFocusGoNowhere) {
    Session s;
    s.compositor.Key(kKeyA, true);
    s.compositor.Enter();
    s.compositor.Leave();
    s.compositor.Key(kKeyE, true);
    s.Pump();
    EXPECT_EQ(s.Typed(), "");
    EXPECT_EQ(s.keyboard->FocusSurface(), nullptr);
}

TEST(WaylandKeyboard, AHeldKeyRepeatsAtTheCompositorsRateUntilReleased) {
    Session s;
    s.host.active = true;
    wl_keyboard_send_repeat_info(s.compositor.keyboard, 100, 30);
    s.compositor.Enter();
    EXPECT_EQ(s.keyboard->RepeatFd(), -1);  // nothing held: nothing to wake for
    s.compositor.Key(kKeyA, true);
    s.Pump();
    ASSERT_GE(s.keyboard->RepeatFd(), 0);
    ASSERT_TRUE(s.RepeatFired(5000));
    ASSERT_TRUE(s.RepeatFired(5000));
    const std::size_t repeated = s.host.events.size();
    EXPECT_GE(repeated, 3u);
    EXPECT_EQ(s.Typed(), std::string(repeated, 'a'));
    // Shift pressed while it is held leaves the repeat going, and counts.
    s.compositor.Key(kKeyShift, true);
    s.compositor.Modifiers(kShift);
    s.Pump();
    ASSERT_TRUE(s.RepeatFired(5000));
    EXPECT_EQ(s.host.events.back().text, "A");
    s.compositor.Key(kKeyA, false);
    s.Pump();
    EXPECT_EQ(s.keyboard->RepeatFd(), -1);
}

TEST(WaylandKeyboard, AnotherKeyTakesTheRepeatOverAndLeavingStopsIt) {
    Session s;
    s.host.active = true;
    wl_keyboard_send_repeat_info(s.compositor.keyboard, 100, 30);
    s.compositor.Enter();
    s.compositor.Key(kKeyA, true);
    s.compositor.Key(kKeyE, true);
    s.Pump();
    ASSERT_TRUE(s.RepeatFired(5000));
    EXPECT_EQ(s.host.events.back().text, "e");
    // The first key's release does not stop the second's repeat.
    s.compositor.Key(kKeyA, false);
    s.Pump();
    EXPECT_GE(s.keyboard->RepeatFd(), 0);
    s.compositor.Leave();
    s.Pump();
    EXPECT_EQ(s.keyboard->RepeatFd(), -1);
}

TEST(WaylandKeyboard, ARateOfZeroRepeatsNothing) {
    Session s;
    s.host.active = true;
    wl_keyboard_send_repeat_info(s.compositor.keyboard, 0, 0);
    s.compositor.Enter();
    s.compositor.Key(kKeyA, true);
    s.Pump();
    EXPECT_EQ(s.Typed(), "a");
    EXPECT_EQ(s.keyboard->RepeatFd(), -1);
}

}  // namespace
}  // namespace ui::display
