// A driver with no screen: it paints into the same cell grid the terminal
// shows and takes scripted input, so tests read the screen as text.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "app/ui/display/grid/grid_driver.h"

namespace ui::display {

class HeadlessDriver final : public GridDriver {
public:
    explicit HeadlessDriver(int cols = 80, int rows = 24);

    // Scripted input, taken in order whenever a loop waits.
    void Push(InputEvent event);
    void Key(unsigned vk, bool shift = false, bool ctrl = false, bool alt = false);
    void Type(std::string_view utf8);  // one key per character
    void Click(Point screen);

    // Called when a loop would block with no scripted input left; it may push
    // input or release a held answer. Returning false removes it.
    void OnIdle(std::function<bool()> step) {
        m_idle = std::move(step);
        ++m_idleGeneration;
    }

    // For a step waiting on another thread: blocks, as a real screen's wait
    // does, until something is posted to the queue the loop waits on, or the
    // wait bound passes (false).
    bool WaitForPosted();

    // How long a loop may block with nothing scripted before the driver
    // reports a quit and marks the run as timed out, failing the test.
    void SetWaitBound(std::chrono::milliseconds bound) { m_bound = bound; }
    bool TimedOut() const { return m_timedOut; }

    const CellGrid& Grid() const { return Screen(); }
    std::string ScreenText() const { return Screen().Text(); }
    std::optional<Point> Caret() const { return GridDriver::Caret(); }
    void ResizeScreen(int cols, int rows);

    // Placement as a compositor's screen would have it, for tests.
    void SetPlacement(Placement who) { m_placement = who; }
    Placement WhoPlaces() const override { return m_placement; }
    // What the layer last told of a top-level window; null once destroyed.
    const TopLevelInfo* Told(std::uintptr_t id) const;
    void TopLevelChanged(std::uintptr_t id, const TopLevelInfo& info) override;
    void TopLevelDestroyed(std::uintptr_t id) override;

    void Present() override { Compose(); }
    Painter& BeginPaint(std::uintptr_t id, Rect clip) override {
        ++m_paints;
        return GridDriver::BeginPaint(id, clip);
    }
    // How many paints the layer has begun, of any window or part of one.
    int Paints() const { return m_paints; }
    bool Wait(int wakeFd, InputEvent& event) override;
    bool TakePending(InputEvent& event) override;

private:
    std::deque<InputEvent> m_input;
    std::function<bool()> m_idle;
    unsigned m_idleGeneration = 0;
    int m_wakeFd = -1;  // of the loop that waited last
    int m_paints = 0;
    std::chrono::milliseconds m_bound{10000};
    bool m_timedOut = false;
    Placement m_placement = Placement::Program;
    std::map<std::uintptr_t, TopLevelInfo> m_told;
};

}  // namespace ui::display
