// The Wayland cases' keyboard and mouse. A headless compositor has no input
// devices, so its seat offers clients neither a keyboard nor a pointer; each
// wtype run would bring a keyboard for its own life only, and a client's
// keyboard made when it appears misses the first keys. This client plugs in
// one virtual keyboard and one virtual pointer, as a desk has, and holds them
// until it is ended; the keys come from wtype and the pointer is moved and
// pressed with swaymsg's seat commands, both through the compositor.
//   quolt_wayland_seat READY_FILE   creates READY_FILE once both are plugged in
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The two device managers' requests that this client sends, marshalled by
// libwayland from these descriptions; the devices themselves are sent
// nothing but a keymap.
const wl_interface kPointerInterface = {"zwlr_virtual_pointer_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface* kCreatePointerTypes[] = {&wl_seat_interface, &kPointerInterface};
const wl_message kPointerManagerRequests[] = {{"create_virtual_pointer", "?on", kCreatePointerTypes}};
const wl_interface kPointerManagerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 1, kPointerManagerRequests, 0, nullptr};

const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr};
const wl_message kKeyboardRequests[] = {{"keymap", "uhu", kNoTypes}};
const wl_interface kKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 1, kKeyboardRequests, 0, nullptr};
const wl_interface* kCreateKeyboardTypes[] = {&wl_seat_interface, &kKeyboardInterface};
const wl_message kKeyboardManagerRequests[] = {{"create_virtual_keyboard", "on", kCreateKeyboardTypes}};
const wl_interface kKeyboardManagerInterface = {
    "zwp_virtual_keyboard_manager_v1", 1, 1, kKeyboardManagerRequests, 0, nullptr};

constexpr uint32_t kKeymapFormatXkbV1 = 1;

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* pointers = nullptr;
    wl_proxy* keyboards = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && g->seat == nullptr) {
        g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, kPointerManagerInterface.name) == 0) {
        g->pointers = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kPointerManagerInterface, 1));
    } else if (std::strcmp(interface, kKeyboardManagerInterface.name) == 0) {
        g->keyboards = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kKeyboardManagerInterface, 1));
    }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

// The compositor's default layout, as text in a sealed memory file.
int KeymapFile(size_t* size) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (context == nullptr) return -1;
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text = keymap != nullptr ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    int fd = -1;
    if (text != nullptr) {
        *size = std::strlen(text) + 1;
        fd = memfd_create("quolt-test-keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, *size) != static_cast<ssize_t>(*size)) {
            close(fd);
            fd = -1;
        }
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quolt_wayland_seat READY_FILE\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::perror("quolt_wayland_seat: no compositor");
        return 1;
    }
    Globals g;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &g);
    wl_display_roundtrip(display);
    if (g.seat == nullptr || g.pointers == nullptr || g.keyboards == nullptr) {
        std::fprintf(stderr, "quolt_wayland_seat: the compositor offers no seat or no virtual devices\n");
        return 1;
    }
    wl_proxy* pointer = wl_proxy_marshal_constructor(g.pointers, 0, &kPointerInterface, g.seat, nullptr);
    wl_proxy* keyboard = wl_proxy_marshal_constructor(g.keyboards, 0, &kKeyboardInterface, g.seat, nullptr);
    size_t size = 0;
    const int keymap = KeymapFile(&size);
    if (keymap < 0) {
        std::fprintf(stderr, "quolt_wayland_seat: no keymap\n");
        return 1;
    }
    wl_proxy_marshal(keyboard, 0, kKeymapFormatXkbV1, keymap, static_cast<uint32_t>(size));
    close(keymap);
    if (wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "quolt_wayland_seat: the compositor refused the devices\n");
        return 1;
    }
    if (FILE* ready = std::fopen(argv[1], "w")) std::fclose(ready);
    // Held until the compositor goes or a signal ends this process.
    while (wl_display_dispatch(display) >= 0) {
    }
    // What the library holds for this side, given back (the compositor has gone).
    for (wl_proxy* p : {pointer, keyboard, g.pointers, g.keyboards, reinterpret_cast<wl_proxy*>(g.seat),
                        reinterpret_cast<wl_proxy*>(registry)}) {
        wl_proxy_destroy(p);
    }
    wl_display_disconnect(display);
    return 0;
}
