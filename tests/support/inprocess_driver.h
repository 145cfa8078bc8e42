// The real Wayland driver, opened against the in-process compositor and its
// shell (through WAYLAND_SOCKET), and driven through the seam as the layer
// drives it: windows laid out and shown, painted, presented; the events it
// pushes collected. Fonts are the tests' own (tests/fonts), with a cache
// made per run.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/display/wayland/wayland_driver.h"
#include "tests/support/inprocess_shell.h"

namespace ui::display::test {

inline constexpr const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class DriverTest : public ::testing::Test {
protected:
    std::unique_ptr<Compositor> compositor;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<WaylandDriver> driver;
    std::vector<InputEvent> events;  // all the driver pushed, in order
    std::string dir;

    void SetUp() override {
        if (::access(kTestFont, R_OK) != 0)
            GTEST_SKIP() << kTestFont << " is missing; scripts/install-deps.sh test installs it";
        char tmpl[] = "/tmp/quolt-wayland-driver.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ::setenv("FONTCONFIG_FILE", QUOLT_TEST_FONTS_CONF, 1);
        ::setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
    }
    void TearDown() override {
        if (driver != nullptr) {
            driver.reset();
            Serve();
        }
        shell.reset();
        compositor.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Opens the driver against a compositor offering these globals. The
    // driver's start waits on round trips, which a thread of the
    // compositor's answers meanwhile.
    void Open(Shell::Offers offers) {
        compositor = std::make_unique<Compositor>();
        shell = std::make_unique<Shell>(*compositor, offers);
        ASSERT_GE(compositor->clientFd, 0);
        ::setenv("WAYLAND_DISPLAY", "quolt-in-process", 1);
        ::setenv("WAYLAND_SOCKET", std::to_string(compositor->clientFd).c_str(), 1);
        std::atomic<bool> opened{false};
        std::thread serving([this, &opened] {
            while (!opened) {
                wl_event_loop_dispatch(wl_display_get_event_loop(compositor->display), 5);
                wl_display_flush_clients(compositor->display);
            }
        });
        std::string whyNot;
        driver = WaylandDriver::Open(whyNot);
        opened = true;
        serving.join();
        ASSERT_NE(driver, nullptr) << whyNot;
        Pump();
    }

    void Serve() {
        wl_event_loop_dispatch(wl_display_get_event_loop(compositor->display), 0);
        wl_display_flush_clients(compositor->display);
    }
    // Both ends until quiet; what the driver pushes is collected.
    void Pump() {
        for (int i = 0; i < 6; ++i) {
            wl_display_flush(driver->Connection());
            Serve();
            InputEvent e;
            while (driver->TakePending(e)) events.push_back(std::move(e));
        }
    }

    // A window as the layer lays it out: a client area of this size at
    // (100, 80), inside the frame it was told of.
    static TopLevelInfo Laid(Size client, FrameMetrics frame, std::string caption, bool active = true,
                             std::uintptr_t owner = 0) {
        TopLevelInfo info;
        info.client = {100, 80, 100 + client.cx, 80 + client.cy};
        info.window = {info.client.left - frame.left, info.client.top - frame.top, info.client.right + frame.right,
                       info.client.bottom + frame.bottom};
        info.caption = std::move(caption);
        info.visible = true;
        info.active = active;
        info.minimizeBox = true;
        info.owner = owner;
        return info;
    }
    // The layer's paint of a whole window, frame and face, then shown; the
    // compositor lets the next frame go.
    void Paint(std::uintptr_t id, const TopLevelInfo& info) {
        const Rect window = info.window.Offset(-info.client.left, -info.client.top);
        Painter& p = driver->BeginPaint(id, window);
        p.WindowFrame(window, FrameLook{info.caption, info.active, info.minimizeBox, false});
        p.Face({0, 0, info.client.Width(), info.client.Height()});
        driver->EndPaint(id);
        driver->Present();
        Pump();
        compositor->FramesDone();
        Pump();
    }
    void Show(std::uintptr_t id, const TopLevelInfo& info) {
        driver->TopLevelChanged(id, info);
        Pump();
        Paint(id, info);
    }
    // The events of a kind the driver pushed since the last Take; all of
    // them, of every kind, are forgotten then.
    std::vector<InputEvent> Take(InputEvent::Kind kind) {
        std::vector<InputEvent> out;
        for (const InputEvent& e : events)
            if (e.kind == kind) out.push_back(e);
        events.clear();
        return out;
    }
    const Compositor::SurfaceState& Committed(const Shell::Window& w) { return compositor->states[w.surface]; }
};

}  // namespace ui::display::test
