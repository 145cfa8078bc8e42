// Watches a Wayland compositor's first output for the benchmarks, through
// wlroots' screen copy with damage: each frame the compositor shows with
// something new on it is copied and printed, one line each:
//   frame SHOWN_NS COPIED_NS CHANGED COLOURS X Y W H HASH
// SHOWN_NS: when the compositor showed the frame, by its own clock
// (CLOCK_MONOTONIC); COPIED_NS: when the copy reached us. CHANGED: pixels
// unlike the empty desktop; COLOURS: how many colours those are (0, 1, or 2
// for two or more: a window with something drawn in it, not a bare fill);
// X Y W H: the rectangle around them; HASH: of the whole frame.
// It prints "ready" once the desktop is empty (one colour, which is then the
// background) and ends when standard input closes.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <wayland-client.h>

#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace {

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Watch {
    wl_shm* shm = nullptr;
    wl_output* output = nullptr;
    zwlr_screencopy_manager_v1* copier = nullptr;
    zwlr_screencopy_frame_v1* frame = nullptr;
    // One buffer, kept while the output's size stays.
    wl_buffer* buffer = nullptr;
    void* pixels = nullptr;
    std::size_t size = 0;
    std::uint32_t format = 0, width = 0, height = 0, stride = 0;
    bool haveBackground = false;
    std::uint32_t background = 0;
    bool failed = false;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
    auto* w = static_cast<Watch*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        w->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && w->output == nullptr) {
        w->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 && version >= 2) {
        w->copier = static_cast<zwlr_screencopy_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 2));
    }
}

void GlobalGone(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistry = {Global, GlobalGone};

void DropBuffer(Watch* w) {
    if (w->buffer != nullptr) wl_buffer_destroy(w->buffer);
    if (w->pixels != nullptr) munmap(w->pixels, w->size);
    w->buffer = nullptr;
    w->pixels = nullptr;
    w->size = 0;
}

bool MakeBuffer(Watch* w) {
    DropBuffer(w);
    w->size = static_cast<std::size_t>(w->stride) * w->height;
    const int fd = memfd_create("quolt-bench-watch", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(w->size)) < 0) {
        if (fd >= 0) close(fd);
        return false;
    }
    w->pixels = mmap(nullptr, w->size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (w->pixels == MAP_FAILED) {
        w->pixels = nullptr;
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(w->shm, fd, static_cast<std::int32_t>(w->size));
    w->buffer = wl_shm_pool_create_buffer(pool, 0, static_cast<std::int32_t>(w->width),
                                          static_cast<std::int32_t>(w->height), static_cast<std::int32_t>(w->stride),
                                          w->format);
    wl_shm_pool_destroy(pool);
    close(fd);
    return true;
}

void Capture(Watch* w);

void OnBuffer(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format, std::uint32_t width,
              std::uint32_t height, std::uint32_t stride) {
    auto* w = static_cast<Watch*>(data);
    if (w->buffer == nullptr || format != w->format || width != w->width || height != w->height ||
        stride != w->stride) {
        w->format = format;
        w->width = width;
        w->height = height;
        w->stride = stride;
        if (!MakeBuffer(w)) {
            w->failed = true;
            return;
        }
    }
    // The first copy is of the output as it is; later ones wait for damage.
    zwlr_screencopy_frame_v1_copy_with_damage(frame, w->buffer);
}

void OnFlags(void*, zwlr_screencopy_frame_v1*, std::uint32_t) {}

void OnReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t secHi, std::uint32_t secLo, std::uint32_t nsec) {
    auto* w = static_cast<Watch*>(data);
    const long long copied = Now();
    const long long shown =
        static_cast<long long>((static_cast<std::uint64_t>(secHi) << 32) | secLo) * 1000000000LL + nsec;
    // Both shm formats the compositor offers keep a pixel in 32 bits; the
    // alpha byte of the desktop's frame means nothing.
    const std::uint32_t mask = 0x00FFFFFF;
    const auto* base = static_cast<const unsigned char*>(w->pixels);
    if (!w->haveBackground) {
        const std::uint32_t first = *reinterpret_cast<const std::uint32_t*>(base) & mask;
        bool uniform = true;
        for (std::uint32_t y = 0; y < w->height && uniform; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(y) * w->stride);
            for (std::uint32_t x = 0; x < w->width; ++x)
                if ((row[x] & mask) != first) {
                    uniform = false;
                    break;
                }
        }
        if (uniform) {
            w->haveBackground = true;
            w->background = first;
            std::puts("ready");
        }
    } else {
        std::uint64_t hash = 1469598103934665603ULL;
        long changed = 0;
        int colours = 0;
        std::uint32_t colour = 0;
        std::uint32_t left = w->width, top = w->height, right = 0, bottom = 0;
        for (std::uint32_t y = 0; y < w->height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(y) * w->stride);
            for (std::uint32_t x = 0; x < w->width; ++x) {
                const std::uint32_t p = row[x] & mask;
                hash = (hash ^ p) * 1099511628211ULL;
                if (p == w->background) continue;
                ++changed;
                if (colours == 0) {
                    colours = 1;
                    colour = p;
                } else if (colours == 1 && p != colour) {
                    colours = 2;
                }
                if (x < left) left = x;
                if (x + 1 > right) right = x + 1;
                if (y < top) top = y;
                if (y + 1 > bottom) bottom = y + 1;
            }
        }
        if (changed == 0) left = top = 0;
        std::printf("frame %lld %lld %ld %d %u %u %u %u %016llx\n", shown, copied, changed, colours, left, top,
                    right - left, bottom - top, static_cast<unsigned long long>(hash));
    }
    Capture(w);
}

void OnFailed(void* data, zwlr_screencopy_frame_v1*) {
    std::fputs("wayland_watch: the compositor failed a copy\n", stderr);
    static_cast<Watch*>(data)->failed = true;
}

void OnDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}

const zwlr_screencopy_frame_v1_listener kFrame = {OnBuffer, OnFlags, OnReady, OnFailed, OnDamage};

// Asks for the next frame with damage; the compositor keeps what changed
// since the last one, so nothing shown in between is missed.
void Capture(Watch* w) {
    if (w->frame != nullptr) zwlr_screencopy_frame_v1_destroy(w->frame);
    w->frame = zwlr_screencopy_manager_v1_capture_output(w->copier, 0, w->output);
    zwlr_screencopy_frame_v1_add_listener(w->frame, &kFrame, w);
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fputs("wayland_watch: no compositor\n", stderr);
        return 1;
    }
    Watch w;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, &w);
    wl_display_roundtrip(display);
    if (w.shm == nullptr || w.output == nullptr || w.copier == nullptr) {
        std::fputs("wayland_watch: the compositor offers no output or no screen copy with damage\n", stderr);
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Capture(&w);
    while (!w.failed) {
        while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
        wl_display_flush(display);
        pollfd fds[2] = {{0, POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            wl_display_cancel_read(display);
            continue;
        }
        if (fds[1].revents != 0) {
            if (wl_display_read_events(display) < 0) break;
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0) break;
        if (fds[0].revents != 0) {
            char buf[64];
            if (read(0, buf, sizeof buf) <= 0) break;
        }
    }
    if (w.frame != nullptr) zwlr_screencopy_frame_v1_destroy(w.frame);
    DropBuffer(&w);
    zwlr_screencopy_manager_v1_destroy(w.copier);
    wl_display_disconnect(display);
    return w.failed ? 1 : 0;
}
