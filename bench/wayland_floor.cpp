// The floor under a Wayland dialog's start-up: an xdg-shell window of the
// lookup dialog's size, fixed as a dialog's is, with one line of text in the
// dialog's font (fontconfig's match, drawn with FreeType) in one wl_shm
// buffer, drawn once; any key or the compositor's close ends it.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 410;
constexpr int kHeight = 368;
constexpr int kPixelSize = 13;  // the dialog's font at 96 dpi and scale 1
const char kText[] = "Name or Address:";

struct Floor {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::uint32_t configureSerial = 0;
    bool configurePending = false;
    bool drawn = false;
    bool done = false;
};

void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener kShell = {Ping};

void KeyMap(void*, wl_keyboard*, std::uint32_t, int fd, std::uint32_t) { close(fd); }
void KeyEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void KeyLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) static_cast<Floor*>(data)->done = true;
}
void Modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
// Bound at version 1: no repeat information comes.
const wl_keyboard_listener kKeyboard = {KeyMap, KeyEnter, KeyLeave, Key, Modifiers, nullptr};

void Capabilities(void* data, wl_seat* seat, std::uint32_t caps) {
    auto* f = static_cast<Floor*>(data);
    const bool has = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (has && f->keyboard == nullptr) {
        f->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(f->keyboard, &kKeyboard, f);
    } else if (!has && f->keyboard != nullptr) {
        wl_keyboard_destroy(f->keyboard);
        f->keyboard = nullptr;
    }
}
const wl_seat_listener kSeat = {Capabilities, nullptr};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto* f = static_cast<Floor*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        f->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        f->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        f->shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && f->seat == nullptr)
        f->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}
void GlobalGone(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalGone};

void SurfaceConfigure(void* data, xdg_surface*, std::uint32_t serial) {
    auto* f = static_cast<Floor*>(data);
    f->configureSerial = serial;
    f->configurePending = true;
}
const xdg_surface_listener kSurface = {SurfaceConfigure};

// The window keeps its own size whatever the compositor proposes.
void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void ToplevelClose(void* data, xdg_toplevel*) { static_cast<Floor*>(data)->done = true; }
// Bound at version 1: neither bounds nor capabilities come.
const xdg_toplevel_listener kToplevel = {ToplevelConfigure, ToplevelClose, nullptr, nullptr};

bool MakeBuffer(Floor* f) {
    const int stride = kWidth * 4;
    const int size = stride * kHeight;
    const int fd = memfd_create("quolt-bench-floor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) < 0) return false;
    void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        close(fd);
        return false;
    }
    f->pixels = static_cast<std::uint32_t*>(map);
    wl_shm_pool* pool = wl_shm_create_pool(f->shm, fd, size);
    f->buffer = wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return true;
}

// The dialog's font as fontconfig matches it, opened with FreeType.
FT_Face OpenFont(FT_Library library) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>("MS Sans Serif,sans-serif"));
    FcPatternAddDouble(query, FC_PIXEL_SIZE, kPixelSize);
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    FT_Face face = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0 ||
            FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0)
            face = nullptr;
    }
    if (match != nullptr) FcPatternDestroy(match);
    return face;
}

// White, and the line of text in black blended by its coverage.
void Draw(std::uint32_t* pixels, FT_Face face) {
    for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = 0xFFFFFFFF;
    const int baseline = 10 + static_cast<int>(face->size->metrics.ascender >> 6);
    int pen = 10;
    for (const char* c = kText; *c != '\0'; ++c) {
        if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            const int y = baseline - g->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= kHeight) continue;
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int x = pen + g->bitmap_left + static_cast<int>(col);
                if (x < 0 || x >= kWidth) continue;
                const unsigned level = 255 - g->bitmap.buffer[row * g->bitmap.pitch + col];
                pixels[y * kWidth + x] = 0xFF000000 | level << 16 | level << 8 | level;
            }
        }
        pen += static_cast<int>(g->advance.x >> 6);
    }
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return 1;
    Floor f;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, &f);
    wl_display_roundtrip(display);
    if (f.compositor == nullptr || f.shm == nullptr || f.shell == nullptr) return 1;
    xdg_wm_base_add_listener(f.shell, &kShell, &f);
    if (f.seat != nullptr) wl_seat_add_listener(f.seat, &kSeat, &f);

    f.surface = wl_compositor_create_surface(f.compositor);
    xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(f.shell, f.surface);
    xdg_surface_add_listener(shellSurface, &kSurface, &f);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &kToplevel, &f);
    xdg_toplevel_set_title(toplevel, "Floor");
    xdg_toplevel_set_app_id(toplevel, "quolt-bench-floor");
    xdg_toplevel_set_min_size(toplevel, kWidth, kHeight);
    xdg_toplevel_set_max_size(toplevel, kWidth, kHeight);
    wl_surface_commit(f.surface);

    // The font and the buffer while the compositor answers.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return 1;
    FT_Face face = OpenFont(library);
    if (face == nullptr || !MakeBuffer(&f)) return 1;
    Draw(f.pixels, face);

    // Each configure is answered by a commit, the first with the buffer;
    // a compositor holds a new state back until the window commits after
    // acknowledging it.
    while (!f.done && wl_display_dispatch(display) >= 0) {
        if (!f.configurePending) continue;
        xdg_surface_ack_configure(shellSurface, f.configureSerial);
        f.configurePending = false;
        if (!f.drawn) {
            wl_surface_attach(f.surface, f.buffer, 0, 0);
            wl_surface_damage(f.surface, 0, 0, kWidth, kHeight);
            f.drawn = true;
        }
        wl_surface_commit(f.surface);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(shellSurface);
    wl_surface_destroy(f.surface);
    wl_buffer_destroy(f.buffer);
    if (f.keyboard != nullptr) wl_keyboard_destroy(f.keyboard);
    wl_display_disconnect(display);
    return 0;
}
