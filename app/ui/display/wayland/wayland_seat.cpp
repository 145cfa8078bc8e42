// The one seat's input side: its keyboard and pointer as the seat's
// capabilities come and go, the cursor, and the clipboard and primary
// selection, for the driver's wait.
#include <memory>

#include "app/ui/display/wayland/wayland_clipboard.h"
#include "app/ui/display/wayland/wayland_cursor.h"
#include "app/ui/display/wayland/wayland_input.h"
#include "app/ui/display/wayland/wayland_keyboard.h"
#include "app/ui/display/wayland/wayland_pointer.h"

namespace ui::display {

namespace {

class WaylandSeat final : public WaylandInput {
public:
    // Made as the seat is bound, before the globals announced with it are:
    // what needs them is made when first needed, after that round trip.
    WaylandSeat(WaylandHost& host, wl_seat* seat) : m_host(host), m_seat(seat) {
        wl_seat_add_listener(m_seat, &kListener, this);
    }

    // The repeat is a timerfd among the descriptors: only a paste's
    // deadline is due by the clock.
    std::optional<std::chrono::steady_clock::time_point> Due() const override {
        return m_clipboard != nullptr ? m_clipboard->Due() : std::nullopt;
    }
    void Elapsed() override {
        if (m_clipboard != nullptr) m_clipboard->Elapsed(std::chrono::steady_clock::now());
    }

    void AddFds(std::vector<pollfd>& fds) override {
        if (m_keyboard != nullptr && m_keyboard->RepeatFd() >= 0) fds.push_back({m_keyboard->RepeatFd(), POLLIN, 0});
        if (m_clipboard != nullptr) m_clipboard->AppendPollFds(fds);
    }

    void FdsReady(std::span<const pollfd> fds) override {
        if (m_keyboard != nullptr && m_keyboard->RepeatFd() >= 0)
            for (const pollfd& p : fds)
                if (p.fd == m_keyboard->RepeatFd() && (p.revents & POLLIN) != 0) m_keyboard->RepeatDue();
        if (m_clipboard != nullptr) m_clipboard->Ready(fds);
    }

    std::uint32_t LastSerial() const override { return m_serial.last; }
    std::uint32_t GrabSerial() const override { return m_serial.grab; }
    wl_surface* KeyboardSurface() const override {
        return m_keyboard != nullptr ? m_keyboard->FocusSurface() : nullptr;
    }
    void SurfaceGone(wl_surface* surface) override {
        if (m_keyboard != nullptr) m_keyboard->SurfaceGone(surface);
        if (m_pointer != nullptr) m_pointer->SurfaceGone(surface);
    }

    void Painted(std::uintptr_t id) override {
        if (m_pointer != nullptr) m_pointer->Repainted(id);
    }

    void SetClipboard(const std::string& text) override { Clip().SetClipboard(text); }
    bool Clipboard(std::string& text) override { return Clip().Clipboard(text); }
    void SetSelection(const std::string& text) override { Clip().SetSelection(text); }

private:
    static void Capabilities(void* data, wl_seat*, std::uint32_t caps) {
        static_cast<WaylandSeat*>(data)->Capable(caps);
    }
    static void Name(void*, wl_seat*, const char*) {}
    static constexpr wl_seat_listener kListener = {Capabilities, Name};

    WaylandClipboard& Clip() {
        if (m_clipboard == nullptr) {
            const WaylandGlobals& g = m_host.Globals();
            m_clipboard = std::make_unique<WaylandClipboard>(m_host.Connection(), m_seat, g.dataDevices,
                                                             g.primarySelections, m_host, m_serial);
        }
        return *m_clipboard;
    }

    // A device that goes (a virtual keyboard's client ended) leaves its
    // objects inert: each comes anew with its capability.
    void Capable(std::uint32_t caps) {
        // The selections are heard from the start, whatever the devices.
        Clip();
        const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
        const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
        if (!keyboard) m_keyboard.reset();
        if (!pointer) m_pointer.reset();
        if (keyboard && m_keyboard == nullptr)
            m_keyboard = std::make_unique<WaylandKeyboard>(wl_seat_get_keyboard(m_seat), m_host, m_serial);
        if (pointer && m_pointer == nullptr) {
            WaylandPointer::Wiring wiring;
            wiring.shiftDown = [this] { return m_keyboard != nullptr && m_keyboard->ShiftDown(); };
            wiring.pasteSelection = [this](InputEvent e) { Clip().PasteSelection(std::move(e)); };
            wiring.pressed = [this](std::uintptr_t window, Point client, std::uint32_t serial) {
                m_host.Pressed(window, client, serial);
            };
            if (m_cursor == nullptr)
                m_cursor = std::make_unique<WaylandCursor>(m_host.Globals().compositor, m_host.Globals().shm);
            m_pointer = std::make_unique<WaylandPointer>(wl_seat_get_pointer(m_seat), m_host, m_serial, *m_cursor,
                                                         std::move(wiring));
        }
    }

    WaylandHost& m_host;
    wl_seat* m_seat;
    InputSerial m_serial;
    std::unique_ptr<WaylandClipboard> m_clipboard;
    // Before the pointer, which shows its images: it goes first.
    std::unique_ptr<WaylandCursor> m_cursor;
    std::unique_ptr<WaylandKeyboard> m_keyboard;
    std::unique_ptr<WaylandPointer> m_pointer;
};

}  // namespace

std::unique_ptr<WaylandInput> OpenWaylandInput(WaylandHost& host, wl_seat* seat) {
    return std::make_unique<WaylandSeat>(host, seat);
}

}  // namespace ui::display
