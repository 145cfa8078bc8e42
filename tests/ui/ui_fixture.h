// Runs the user-interface layer on the headless driver for one test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/user/dialog.h"

namespace testing_support {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetDisplayDriver(&driver);
        ui::RegisterStandardClasses();
        driver.SetWaitBound(std::chrono::seconds(5));
    }
    void TearDown() override {
        for (ui::HWND w : ui::EnumTopLevelWindows()) ui::DestroyWindow(w);
        // Drain what is left so the next test starts with an empty queue.
        ui::PostQuitMessage(0);
        ui::MSG m;
        while (ui::GetMessage(&m)) {
        }
        ui::SetDisplayDriver(nullptr);
        EXPECT_FALSE(driver.TimedOut()) << "a loop waited with nothing scripted";
    }

    // Runs fn when the loop next goes idle, once.
    void WhenIdle(std::function<void()> fn) {
        auto steps = std::make_shared<std::vector<std::function<void()>>>();
        steps->push_back(std::move(fn));
        driver.OnIdle([steps] {
            if (steps->empty()) return false;
            auto step = std::move(steps->front());
            steps->erase(steps->begin());
            step();
            return !steps->empty();
        });
    }
    // A step of a script: what it does, and optionally what it waits for
    // first (for at most 5 s).
    struct Step {
        template <class F>
        Step(F action) : act(std::move(action)) {}  // NOLINT: a plain step is its action
        Step(std::function<bool()> until, std::function<void()> action)
            : ready(std::move(until)), act(std::move(action)) {}
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // Waits until the screen shows text, then acts: a window that opens is
    // shown a moment after it opens.
    Step WhenShown(std::string text, std::function<void()> act) {
        return Step([this, text = std::move(text)] { return driver.ScreenText().find(text) != std::string::npos; },
                    std::move(act));
    }
    // Runs the steps one per idle moment, in order.
    void Script(std::vector<Step> steps) {
        auto queue = std::make_shared<std::vector<Step>>(std::move(steps));
        auto deadline = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now() +
                                                                                 std::chrono::seconds(5));
        driver.OnIdle([queue, deadline] {
            if (queue->empty()) return false;
            if (queue->front().ready && !queue->front().ready()) {
                if (std::chrono::steady_clock::now() > *deadline) {
                    ADD_FAILURE() << "a scripted step waited 5 s for its moment";
                    queue->front().ready = nullptr;
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return true;
            }
            auto step = std::move(queue->front());
            queue->erase(queue->begin());
            *deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            step.act();
            return true;
        });
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    ui::display::HeadlessDriver driver{80, 24};
};

}  // namespace testing_support
