// One surface's pixels in wl_shm buffers: two as a rule. Painting goes into
// one the compositor has released, first brought up to date from the newest
// (only what changed since it was shown is copied), and only what was
// painted is damaged when it is attached.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/display/geometry.h"

namespace ui::display {

// Pixels as 0xXXRRGGBB words, row after row.
struct PixelRows {
    std::uint32_t* data = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // words from one row to the next
};

class SurfaceBuffers {
public:
    explicit SurfaceBuffers(wl_shm* shm) : m_shm(shm) {}
    ~SurfaceBuffers();
    SurfaceBuffers(const SurfaceBuffers&) = delete;
    SurfaceBuffers& operator=(const SurfaceBuffers&) = delete;

    // A new size in device pixels: the pixels start over in the face
    // colour; buffers the compositor still holds go once it lets them go.
    void Resize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The pixels to paint into, as up to date as the newest shown; null
    // when no memory could be had for them.
    PixelRows* Back();
    // What was painted into Back, to be damaged with the next Attach.
    void Painted(Rect r);
    bool Damaged() const { return !m_damage.Empty(); }
    // Everything is to be damaged with the next Attach: a surface shown afresh.
    void DamageAll() { m_damage = {0, 0, m_width, m_height}; }

    // The caret, drawn into Back over what is there; what it covers comes
    // back when it moves or the buffer is painted again.
    void DrawCaret(Rect r, std::uint32_t rgb);
    std::optional<Rect> CaretShown() const;

    // Attaches Back with its damage: the compositor shows it from the next
    // commit, and holds it until it releases it.
    void Attach(wl_surface* surface);

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        void* memory = nullptr;
        std::size_t bytes = 0;
        PixelRows rows;
        bool busy = false;       // held by the compositor
        bool orphaned = false;   // of an old size: destroyed when released
        Rect stale;              // what changed in the newest since this one was drawn
        std::optional<Rect> caret;         // drawn over these pixels
        std::vector<std::uint32_t> under;  // what the caret covers
        SurfaceBuffers* owner = nullptr;
    };
    static void Released(void* data, wl_buffer* buffer);
    static const wl_buffer_listener kListener;

    std::unique_ptr<Buffer> Make();
    static void Destroy(Buffer& b);
    void Copy(const Buffer& from, Buffer& to, Rect r);
    void EraseCaret(Buffer& b, Buffer& into);

    wl_shm* m_shm;
    int m_width = 0, m_height = 0;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    std::vector<std::unique_ptr<Buffer>> m_orphans;
    Buffer* m_newest = nullptr;
    Rect m_damage;
};

}  // namespace ui::display
