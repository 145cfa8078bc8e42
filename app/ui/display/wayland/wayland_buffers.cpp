#include "app/ui/display/wayland/wayland_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "app/ui/display/pixel/pixel_look.h"

namespace ui::display {

namespace {

Rect Whole(const PixelRows& rows) { return {0, 0, rows.width, rows.height}; }

}  // namespace

const wl_buffer_listener SurfaceBuffers::kListener = {&SurfaceBuffers::Released};

SurfaceBuffers::~SurfaceBuffers() {
    for (auto& b : m_buffers) Destroy(*b);
    for (auto& b : m_orphans) Destroy(*b);
}

void SurfaceBuffers::Destroy(Buffer& b) {
    if (b.buffer != nullptr) wl_buffer_destroy(b.buffer);
    if (b.memory != nullptr) munmap(b.memory, b.bytes);
    b.buffer = nullptr;
    b.memory = nullptr;
}

void SurfaceBuffers::Released(void* data, wl_buffer*) {
    auto* b = static_cast<Buffer*>(data);
    b->busy = false;
    if (!b->orphaned) return;
    auto& orphans = b->owner->m_orphans;
    const auto it = std::find_if(orphans.begin(), orphans.end(), [b](const auto& o) { return o.get() == b; });
    if (it == orphans.end()) return;
    Destroy(**it);
    orphans.erase(it);
}

void SurfaceBuffers::Resize(int width, int height) {
    if (width == m_width && height == m_height) return;
    for (auto& b : m_buffers) {
        if (!b->busy) {
            Destroy(*b);
            continue;
        }
        b->orphaned = true;
        m_orphans.push_back(std::move(b));
    }
    m_buffers.clear();
    m_newest = nullptr;
    m_width = width;
    m_height = height;
    m_damage = {0, 0, width, height};
}

std::unique_ptr<SurfaceBuffers::Buffer> SurfaceBuffers::Make() {
    if (m_width <= 0 || m_height <= 0) return nullptr;
    auto b = std::make_unique<Buffer>();
    b->owner = this;
    const int stride = m_width * 4;
    b->bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(m_height);
    const int fd = memfd_create("quolt-surface", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, static_cast<off_t>(b->bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    b->memory = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (b->memory == MAP_FAILED) {
        b->memory = nullptr;
        close(fd);
        return nullptr;
    }
    // The compositor may map it, never make it shorter under us.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
    wl_shm_pool* pool = wl_shm_create_pool(m_shm, fd, static_cast<std::int32_t>(b->bytes));
    b->buffer = wl_shm_pool_create_buffer(pool, 0, m_width, m_height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(b->buffer, &kListener, b.get());
    b->rows = {static_cast<std::uint32_t*>(b->memory), m_width, m_height, m_width};
    // A new buffer holds nothing of the newest yet.
    b->stale = Whole(b->rows);
    return b;
}

void SurfaceBuffers::Copy(const Buffer& from, Buffer& to, Rect r) {
    r = r.Intersect(Whole(to.rows));
    if (r.Empty()) return;
    const auto width = static_cast<std::size_t>(r.Width()) * sizeof(std::uint32_t);
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(to.rows.data + y * to.rows.stride + r.left, from.rows.data + y * from.rows.stride + r.left,
                    width);
}

// What lies under b's caret goes into `into` (b itself, or the buffer
// brought up to date from it).
void SurfaceBuffers::EraseCaret(Buffer& b, Buffer& into) {
    if (!b.caret) return;
    const Rect r = *b.caret;
    std::size_t i = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) into.rows.data[y * into.rows.stride + x] = b.under[i++];
    m_damage = m_damage.Union(r);
    if (&into == &b) b.caret.reset();
}

PixelRows* SurfaceBuffers::Back() {
    if (m_newest != nullptr && !m_newest->busy) {
        EraseCaret(*m_newest, *m_newest);
        return &m_newest->rows;
    }
    Buffer* back = nullptr;
    for (auto& b : m_buffers)
        if (!b->busy && b.get() != m_newest) back = b.get();
    // Two as a rule (one shown, one painted); a third while the compositor
    // holds on to both, rather than a paint lost.
    if (back == nullptr) {
        auto made = Make();
        if (made == nullptr) return nullptr;
        back = made.get();
        m_buffers.push_back(std::move(made));
    }
    if (back == nullptr) return nullptr;
    if (m_newest != nullptr) {
        // Its own caret, drawn when it was last shown, goes with the rest.
        Copy(*m_newest, *back, back->caret ? back->stale.Union(*back->caret) : back->stale);
        EraseCaret(*m_newest, *back);
    } else {
        std::fill(back->rows.data, back->rows.data + back->rows.stride * back->rows.height, classic::kFace);
    }
    back->stale = {};
    back->caret.reset();
    m_newest = back;
    return &back->rows;
}

void SurfaceBuffers::Painted(Rect r) {
    if (m_newest == nullptr) return;
    r = r.Intersect(Whole(m_newest->rows));
    if (r.Empty()) return;
    for (auto& b : m_buffers)
        if (b.get() != m_newest) b->stale = b->stale.Union(r);
    m_damage = m_damage.Union(r);
}

void SurfaceBuffers::DrawCaret(Rect r, std::uint32_t rgb) {
    if (m_newest == nullptr || m_newest->busy) return;
    r = r.Intersect(Whole(m_newest->rows));
    if (r.Empty()) return;
    Buffer& b = *m_newest;
    b.under.clear();
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            std::uint32_t& pixel = b.rows.data[y * b.rows.stride + x];
            b.under.push_back(pixel);
            pixel = rgb;
        }
    b.caret = r;
    m_damage = m_damage.Union(r);
}

std::optional<Rect> SurfaceBuffers::CaretShown() const {
    return m_newest != nullptr ? m_newest->caret : std::nullopt;
}

void SurfaceBuffers::Attach(wl_surface* surface) {
    if (m_newest == nullptr) return;
    wl_surface_attach(surface, m_newest->buffer, 0, 0);
    if (!m_damage.Empty())
        wl_surface_damage_buffer(surface, m_damage.left, m_damage.top, m_damage.Width(), m_damage.Height());
    m_newest->busy = true;
    m_damage = {};
}

}  // namespace ui::display
