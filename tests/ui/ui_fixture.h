// Runs the user-interface layer on the headless driver for one test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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
    // Runs the steps one per idle moment, in order.
    void Script(std::vector<std::function<void()>> steps) {
        auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        driver.OnIdle([queue] {
            if (queue->empty()) return false;
            auto step = std::move(queue->front());
            queue->erase(queue->begin());
            step();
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
