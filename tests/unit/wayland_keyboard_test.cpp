// The seat's keyboard against a compositor in the test's own process: the
// keymap handed over on a descriptor, the focus, and the repeat of a held
// key on the descriptor the driver's wait polls.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-server.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/ui/display/virtual_keys.h"
#include "app/ui/display/wayland/wayland_keyboard.h"
#include "tests/support/test_keymap.h"

namespace ui::display {
namespace {

using namespace test;

// Kernel key numbers of the test keymap's keys.
constexpr std::uint32_t kKeyA = kA - 8, kKeyE = kE - 8, kKeyShift = kShiftKey - 8;

// The compositor's side: a compositor that makes surfaces and a seat with a keyboard.
struct Compositor {
    wl_display* display = wl_display_create();
    wl_client* client = nullptr;
    int clientFd = -1;
    wl_resource* keyboard = nullptr;
    wl_resource* surface = nullptr;
    std::uint32_t serial = 100;

    Compositor() {
        int fds[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        client = wl_client_create(display, fds[0]);
        clientFd = fds[1];
        wl_global_create(display, &wl_compositor_interface, 4, this, BindCompositor);
        wl_global_create(display, &wl_seat_interface, 7, this, BindSeat);
    }
    ~Compositor() { wl_display_destroy(display); }

    static void Destroy(wl_client*, wl_resource* r) { wl_resource_destroy(r); }
    static void CreateSurface(wl_client* c, wl_resource* r, std::uint32_t id) {
        auto* self = static_cast<Compositor*>(wl_resource_get_user_data(r));
        self->surface = wl_resource_create(c, &wl_surface_interface, wl_resource_get_version(r), id);
        // Nothing but its end is asked of a surface here.
        static const struct wl_surface_interface kSurface = [] {
            struct wl_surface_interface i {};
            i.destroy = Destroy;
            return i;
        }();
        wl_resource_set_implementation(self->surface, &kSurface, self, nullptr);
    }
    static void CreateRegion(wl_client*, wl_resource*, std::uint32_t) {}
    static void BindCompositor(wl_client* c, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wl_compositor_interface kCompositor = {CreateSurface, CreateRegion};
        wl_resource_set_implementation(wl_resource_create(c, &wl_compositor_interface, version, id), &kCompositor,
                                       data, nullptr);
    }
    static void GetPointer(wl_client*, wl_resource*, std::uint32_t) {}
    static void GetKeyboard(wl_client* c, wl_resource* r, std::uint32_t id) {
        auto* self = static_cast<Compositor*>(wl_resource_get_user_data(r));
        self->keyboard = wl_resource_create(c, &wl_keyboard_interface, wl_resource_get_version(r), id);
        static const struct wl_keyboard_interface kKeyboard = {Destroy};
        wl_resource_set_implementation(self->keyboard, &kKeyboard, self, nullptr);
    }
    static void GetTouch(wl_client*, wl_resource*, std::uint32_t) {}
    static void BindSeat(wl_client* c, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wl_seat_interface kSeat = {GetPointer, GetKeyboard, GetTouch, Destroy};
        wl_resource* seat = wl_resource_create(c, &wl_seat_interface, version, id);
        wl_resource_set_implementation(seat, &kSeat, data, nullptr);
        wl_seat_send_capabilities(seat, WL_SEAT_CAPABILITY_KEYBOARD);
    }

    void SendKeymap() {
        const std::size_t size = std::strlen(kKeymap) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, kKeymap, size), static_cast<ssize_t>(size));
        wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<std::uint32_t>(size));
        close(fd);
    }
    void Enter() {
        wl_array keys;
        wl_array_init(&keys);
        wl_keyboard_send_enter(keyboard, ++serial, surface, &keys);
        wl_array_release(&keys);
    }
    void Leave() { wl_keyboard_send_leave(keyboard, ++serial, surface); }
    void Key(std::uint32_t key, bool down) {
        wl_keyboard_send_key(keyboard, ++serial, 0, key,
                             down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    void Modifiers(std::uint32_t depressed) { wl_keyboard_send_modifiers(keyboard, ++serial, depressed, 0, 0, 0); }
};

class Host final : public SeatHost {
public:
    wl_surface* ours = nullptr;
    bool active = false;
    std::vector<InputEvent> events;
    std::uintptr_t WindowOf(wl_surface* s) override { return s == ours ? 7 : 0; }
    Point ClientPoint(std::uintptr_t, double x, double y) override { return {int(x), int(y)}; }
    bool IsActive(std::uintptr_t) override { return active; }
    int ScaleOf(std::uintptr_t) override { return 1; }
    bool OverTextField(std::uintptr_t, Point) override { return false; }
    void Push(InputEvent e) override { events.push_back(std::move(e)); }
    std::string Typed() const {
        std::string t;
        for (const InputEvent& e : events)
            if (e.kind == InputEvent::Kind::Key) t += e.text.empty() ? "<" + std::to_string(e.vk) + ">" : e.text;
        return t;
    }
};

struct Session {
    Compositor compositor;
    wl_display* display = wl_display_connect_to_fd(compositor.clientFd);
    wl_compositor* wlCompositor = nullptr;
    wl_seat* seat = nullptr;
    Host host;
    InputSerial serial;
    std::unique_ptr<WaylandKeyboard> keyboard;

    static void Global(void* data, wl_registry* r, std::uint32_t name, const char* iface, std::uint32_t) {
        auto* s = static_cast<Session*>(data);
        if (std::strcmp(iface, "wl_compositor") == 0)
            s->wlCompositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
        if (std::strcmp(iface, "wl_seat") == 0)
            s->seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 7));
    }
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

    Session() {
        static const wl_registry_listener kRegistry = {Global, GlobalRemove};
        wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, this);
        Pump();
        host.ours = wl_compositor_create_surface(wlCompositor);
        keyboard = std::make_unique<WaylandKeyboard>(wl_seat_get_keyboard(seat), host, serial);
        Pump();
        compositor.SendKeymap();
    }
    ~Session() {
        keyboard.reset();
        wl_display_disconnect(display);
    }

    // Requests to the compositor and its events back, until both are quiet.
    void Pump() {
        for (int i = 0; i < 4; ++i) {
            wl_display_flush(display);
            wl_event_loop_dispatch(wl_display_get_event_loop(compositor.display), 0);
            wl_display_flush_clients(compositor.display);
            while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
            pollfd p{wl_display_get_fd(display), POLLIN, 0};
            if (poll(&p, 1, 0) > 0) wl_display_read_events(display);
            else wl_display_cancel_read(display);
            wl_display_dispatch_pending(display);
        }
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
    EXPECT_EQ(s.host.Typed(), "aE");
    EXPECT_EQ(s.host.events[1].window, 7u);
    EXPECT_TRUE(s.host.events[2].shift);
    EXPECT_EQ(s.serial.last, s.compositor.serial - 1);  // the last press's
    EXPECT_EQ(s.keyboard->FocusSurface(), s.host.ours);
}

TEST(WaylandKeyboard, AWindowTheLayerActivatedIsNotActivatedAgain) {
    Session s;
    s.host.active = true;
    s.compositor.Enter();
    s.compositor.Key(kKeyA, true);
    s.Pump();
    ASSERT_EQ(s.host.events.size(), 1u);
    EXPECT_EQ(s.host.Typed(), "a");
}

TEST(WaylandKeyboard, KeysWithoutTheFocusGoNowhere) {
    Session s;
    s.compositor.Key(kKeyA, true);
    s.compositor.Enter();
    s.compositor.Leave();
    s.compositor.Key(kKeyE, true);
    s.Pump();
    EXPECT_EQ(s.host.Typed(), "");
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
    EXPECT_EQ(s.host.Typed(), std::string(repeated, 'a'));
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
    EXPECT_EQ(s.host.Typed(), "a");
    EXPECT_EQ(s.keyboard->RepeatFd(), -1);
}

}  // namespace
}  // namespace ui::display
