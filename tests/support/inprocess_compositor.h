// A compositor in the test's own process for the seat's devices: surfaces
// that note what is committed to them, shared memory, a seat with a
// keyboard and a pointer, and a clipboard; the test sends their events and
// pumps both ends.
#pragma once

#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-server.h>

#include <fcntl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/display/wayland/wayland_seat_host.h"
#include "tests/support/test_keymap.h"

namespace ui::display::test {

struct Compositor {
    struct CursorSet {
        std::uint32_t serial;
        wl_resource* surface;
        std::int32_t x, y;
    };

    wl_display* display = wl_display_create();
    int clientFd = -1;
    wl_resource* keyboard = nullptr;
    wl_resource* pointer = nullptr;
    std::vector<wl_resource*> surfaces;  // in the order made
    std::vector<CursorSet> cursorsSet;
    int cursorCommits = 0;  // commits of surfaces other than the first
    std::uint32_t serial = 100;
    // The clipboard: the sources made with the types each offers, the one
    // set as the selection with its serial, and what was asked of offers.
    struct Source {
        wl_resource* resource;
        std::vector<std::string> types;
    };
    std::vector<Source> sources;
    wl_resource* dataDevice = nullptr;
    wl_resource* selection = nullptr;
    std::uint32_t selectionSerial = 0;
    struct Receive {
        std::string type;
        int fd;
    };
    std::vector<Receive> receives;

    Compositor() {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
            wl_client_create(display, fds[0]);
            clientFd = fds[1];
        }
        wl_display_init_shm(display);
        wl_global_create(display, &wl_compositor_interface, 4, this, BindCompositor);
        wl_global_create(display, &wl_seat_interface, 7, this, BindSeat);
        wl_global_create(display, &wl_data_device_manager_interface, 3, this, BindDataDevices);
    }
    ~Compositor() {
        for (const Receive& r : receives) close(r.fd);
        wl_display_destroy_clients(display);
        wl_display_destroy(display);
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    static Compositor* Of(wl_resource* r) { return static_cast<Compositor*>(wl_resource_get_user_data(r)); }
    static void Destroy(wl_client*, wl_resource* r) { wl_resource_destroy(r); }
    static void Commit(wl_client*, wl_resource* r) {
        if (r != Of(r)->surfaces.front()) ++Of(r)->cursorCommits;
    }
    static void CreateSurface(wl_client* c, wl_resource* r, std::uint32_t id) {
        // Only what the devices ask of a surface is answered.
        static const struct wl_surface_interface kSurface = [] {
            struct wl_surface_interface i {};
            i.destroy = Destroy;
            i.attach = [](wl_client*, wl_resource*, wl_resource*, std::int32_t, std::int32_t) {};
            i.damage = [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {};
            i.commit = Commit;
            i.set_buffer_scale = [](wl_client*, wl_resource*, std::int32_t) {};
            return i;
        }();
        wl_resource* s = wl_resource_create(c, &wl_surface_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(s, &kSurface, Of(r), nullptr);
        Of(r)->surfaces.push_back(s);
    }
    static void CreateRegion(wl_client*, wl_resource*, std::uint32_t) {}
    static void BindCompositor(wl_client* c, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wl_compositor_interface kCompositor = {CreateSurface, CreateRegion};
        wl_resource_set_implementation(wl_resource_create(c, &wl_compositor_interface, version, id), &kCompositor,
                                       data, nullptr);
    }
    static void SetCursor(wl_client*, wl_resource* r, std::uint32_t serial, wl_resource* surface, std::int32_t x,
                          std::int32_t y) {
        Of(r)->cursorsSet.push_back({serial, surface, x, y});
    }
    static void GetPointer(wl_client* c, wl_resource* r, std::uint32_t id) {
        static const struct wl_pointer_interface kPointer = {SetCursor, Destroy};
        Of(r)->pointer = wl_resource_create(c, &wl_pointer_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(Of(r)->pointer, &kPointer, Of(r), nullptr);
    }
    static void GetKeyboard(wl_client* c, wl_resource* r, std::uint32_t id) {
        static const struct wl_keyboard_interface kKeyboard = {Destroy};
        Of(r)->keyboard = wl_resource_create(c, &wl_keyboard_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(Of(r)->keyboard, &kKeyboard, Of(r), nullptr);
    }
    static void GetTouch(wl_client*, wl_resource*, std::uint32_t) {}
    static void BindSeat(wl_client* c, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wl_seat_interface kSeat = {GetPointer, GetKeyboard, GetTouch, Destroy};
        wl_resource* seat = wl_resource_create(c, &wl_seat_interface, version, id);
        wl_resource_set_implementation(seat, &kSeat, data, nullptr);
        wl_seat_send_capabilities(seat, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
    }

    static void SourceOffer(wl_client*, wl_resource* r, const char* type) {
        for (Source& src : Of(r)->sources)
            if (src.resource == r) src.types.emplace_back(type);
    }
    static void SourceActions(wl_client*, wl_resource*, std::uint32_t) {}
    static void SourceGone(wl_resource* r) {
        Compositor* self = Of(r);
        std::erase_if(self->sources, [r](const Source& src) { return src.resource == r; });
        if (self->selection == r) self->selection = nullptr;
    }
    static void CreateSource(wl_client* c, wl_resource* r, std::uint32_t id) {
        static const struct wl_data_source_interface kSource = {SourceOffer, Destroy, SourceActions};
        wl_resource* src = wl_resource_create(c, &wl_data_source_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(src, &kSource, Of(r), SourceGone);
        Of(r)->sources.push_back({src, {}});
    }
    static void StartDrag(wl_client*, wl_resource*, wl_resource*, wl_resource*, wl_resource*, std::uint32_t) {}
    static void SetSelection(wl_client*, wl_resource* r, wl_resource* source, std::uint32_t serial) {
        Compositor* self = Of(r);
        // The source set before is told it is replaced.
        if (self->selection != nullptr && self->selection != source) wl_data_source_send_cancelled(self->selection);
        self->selection = source;
        self->selectionSerial = serial;
    }
    static void GetDataDevice(wl_client* c, wl_resource* r, std::uint32_t id, wl_resource*) {
        static const struct wl_data_device_interface kDevice = {StartDrag, SetSelection, Destroy};
        Of(r)->dataDevice = wl_resource_create(c, &wl_data_device_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(Of(r)->dataDevice, &kDevice, Of(r), nullptr);
    }
    static void BindDataDevices(wl_client* c, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wl_data_device_manager_interface kManager = {CreateSource, GetDataDevice};
        wl_resource_set_implementation(wl_resource_create(c, &wl_data_device_manager_interface, version, id),
                                       &kManager, data, nullptr);
    }
    static void Accept(wl_client*, wl_resource*, std::uint32_t, const char*) {}
    static void OfferReceive(wl_client*, wl_resource* r, const char* type, std::int32_t fd) {
        Of(r)->receives.push_back({type, fd});
    }
    static void Finish(wl_client*, wl_resource*) {}
    static void OfferActions(wl_client*, wl_resource*, std::uint32_t, std::uint32_t) {}

    // Another program's selection, of these types, offered to the client.
    wl_resource* OfferSelection(const std::vector<std::string>& types) {
        static const struct wl_data_offer_interface kOffer = {Accept, OfferReceive, Destroy, Finish, OfferActions};
        if (selection != nullptr) wl_data_source_send_cancelled(selection);
        selection = nullptr;
        wl_resource* offer =
            wl_resource_create(wl_resource_get_client(dataDevice), &wl_data_offer_interface,
                               wl_resource_get_version(dataDevice), 0);
        wl_resource_set_implementation(offer, &kOffer, this, nullptr);
        wl_data_device_send_data_offer(dataDevice, offer);
        for (const std::string& t : types) wl_data_offer_send_offer(offer, t.c_str());
        wl_data_device_send_selection(dataDevice, offer);
        return offer;
    }
    // What the selection's source writes on a pipe for a type, to its end.
    std::string AskSource(const char* type) {
        int fds[2];
        if (selection == nullptr || pipe2(fds, O_CLOEXEC) != 0) return "(no source)";
        wl_data_source_send_send(selection, type, fds[1]);
        close(fds[1]);
        return ReadToEnd(fds[0]);
    }
    std::function<void()> pump;  // the connection's, while a pipe is read
    std::string ReadToEnd(int fd) {
        std::string text;
        char buf[4096];
        for (int rounds = 0; rounds < 1000; ++rounds) {
            if (pump) pump();
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        close(fd);
        return text;
    }

    // The window's surface: the first one made.
    wl_resource* Window() const { return surfaces.front(); }

    void SendKeymap() {
        const std::size_t size = std::strlen(kKeymap) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0) return;
        if (write(fd, kKeymap, size) == static_cast<ssize_t>(size))
            wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<std::uint32_t>(size));
        close(fd);
    }
    void Enter() {
        wl_array keys;
        wl_array_init(&keys);
        wl_keyboard_send_enter(keyboard, ++serial, Window(), &keys);
        wl_array_release(&keys);
    }
    void Leave() { wl_keyboard_send_leave(keyboard, ++serial, Window()); }
    void Key(std::uint32_t key, bool down) {
        wl_keyboard_send_key(keyboard, ++serial, 0, key,
                             down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    void Modifiers(std::uint32_t depressed) { wl_keyboard_send_modifiers(keyboard, ++serial, depressed, 0, 0, 0); }

    void PointerEnter(double x, double y) {
        wl_pointer_send_enter(pointer, ++serial, Window(), wl_fixed_from_double(x), wl_fixed_from_double(y));
        wl_pointer_send_frame(pointer);
    }
    void PointerLeave() {
        wl_pointer_send_leave(pointer, ++serial, Window());
        wl_pointer_send_frame(pointer);
    }
    void Motion(double x, double y) {
        wl_pointer_send_motion(pointer, 0, wl_fixed_from_double(x), wl_fixed_from_double(y));
        wl_pointer_send_frame(pointer);
    }
    void Button(std::uint32_t button, bool down) {
        wl_pointer_send_button(pointer, ++serial, 0, button,
                               down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        wl_pointer_send_frame(pointer);
    }
};

// The host the devices serve: one window, 7, on the compositor's first
// surface, whose client area starts 10 to the right and 20 down of it.
class Host final : public SeatHost {
public:
    wl_surface* ours = nullptr;
    bool active = false;
    Rect field;  // where a text field lies, in client coordinates
    std::vector<InputEvent> events;
    std::uintptr_t WindowOf(wl_surface* s) override { return s == ours ? 7 : 0; }
    Point ClientPoint(std::uintptr_t, double x, double y) override { return {int(x) - 10, int(y) - 20}; }
    bool IsActive(std::uintptr_t) override { return active; }
    bool popup = false;  // the window is a menu's popup
    bool IsPopup(std::uintptr_t) override { return popup; }
    int ScaleOf(std::uintptr_t) override { return 1; }
    bool OverTextField(std::uintptr_t, Point p) override { return field.Contains(p); }
    void Push(InputEvent e) override { events.push_back(std::move(e)); }
};

// The client's end: its globals, and a pump that runs both ends until quiet.
struct Connection {
    Compositor compositor;
    wl_display* display = wl_display_connect_to_fd(compositor.clientFd);
    wl_compositor* wlCompositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    wl_data_device_manager* dataDevices = nullptr;
    wl_registry* registry = nullptr;
    Host host;

    static void Global(void* data, wl_registry* r, std::uint32_t name, const char* iface, std::uint32_t) {
        auto* s = static_cast<Connection*>(data);
        if (std::strcmp(iface, "wl_compositor") == 0)
            s->wlCompositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
        if (std::strcmp(iface, "wl_shm") == 0)
            s->shm = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
        if (std::strcmp(iface, "wl_seat") == 0)
            s->seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 7));
        if (std::strcmp(iface, "wl_data_device_manager") == 0)
            s->dataDevices = static_cast<wl_data_device_manager*>(
                wl_registry_bind(r, name, &wl_data_device_manager_interface, 3));
    }
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

    Connection() {
        static const wl_registry_listener kRegistry = {Global, GlobalRemove};
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &kRegistry, this);
        Pump();
        host.ours = wl_compositor_create_surface(wlCompositor);
        Pump();
    }
    // Every proxy goes before the connection, which does not free them.
    ~Connection() {
        wl_surface_destroy(host.ours);
        if (dataDevices != nullptr) wl_data_device_manager_destroy(dataDevices);
        wl_seat_release(seat);
        wl_shm_destroy(shm);
        wl_compositor_destroy(wlCompositor);
        wl_registry_destroy(registry);
        wl_display_flush(display);
        wl_display_disconnect(display);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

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
};

}  // namespace ui::display::test
