// Runs the whole program on the headless driver with a scripted backend.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/lookup_app.h"
#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/user/dialog.h"
#include "net/winsock/scripted_backend.h"
#include "res/resource.h"
#include "res/resources.h"
#include "tests/support/message_boxes.h"

namespace testing_support {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        wsock::SetBackend(&backend);
        afx::AfxSetResources(&kResources);
        driver.SetWaitBound(std::chrono::seconds(5));
    }
    void TearDown() override {
        backend.Release();
        // Let workers still inside the backend leave it before it goes.
        backend.WaitForAnswered(backend.Calls().size(), std::chrono::seconds(5));
        wsock::SetBackend(nullptr);
        EXPECT_FALSE(driver.TimedOut()) << "a loop waited with nothing scripted";
    }

    // A step returns false while what it waits for has not happened yet; it
    // is then tried again at the next idle moment, for at most 5 s.
    using Step = std::function<bool()>;
    static Step When(std::function<bool()> ready, std::function<void()> act) {
        return [ready = std::move(ready), act = std::move(act)] {
            if (!ready()) return false;
            act();
            return true;
        };
    }
    static Step Do(std::function<void()> act) {
        return [act = std::move(act)] {
            act();
            return true;
        };
    }
    static Step WhenBoxes(std::size_t n, std::function<void()> act) {
        return When([n] { return Boxes().size() == n; }, std::move(act));
    }

    int Run(std::vector<std::string> args, std::vector<Step> steps) {
        auto queue = std::make_shared<std::vector<Step>>(std::move(steps));
        auto deadline = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now() +
                                                                                 std::chrono::seconds(5));
        driver.OnIdle([queue, deadline] {
            if (queue->empty()) return false;
            // Taken off first: a step that runs a nested loop (a message box)
            // lets the next steps run inside it.
            Step step = std::move(queue->front());
            queue->erase(queue->begin());
            if (!step()) {
                if (std::chrono::steady_clock::now() > *deadline) {
                    ADD_FAILURE() << "a scripted step waited 5 s for its moment";
                } else {
                    queue->insert(queue->begin(), std::move(step));
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return true;
            }
            *deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            return true;
        });
        args.insert(args.begin(), "quolt");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return afx::AfxWinMain(static_cast<int>(args.size()), argv.data(), &driver);
    }

    static ui::HWND Dialog(int templateId) {
        for (ui::HWND w : ui::EnumTopLevelWindows())
            if (ui::DialogTemplateId(w) == templateId && ui::IsWindowVisible(w)) return w;
        return nullptr;
    }
    static ui::HWND Lookup() { return Dialog(IDD_LOOKUP); }
    static ui::HWND Querying() { return Dialog(IDD_QUERYING); }
    static std::string Text(int id) { return ui::WindowText(ui::GetDlgItem(Lookup(), id)); }
    static std::vector<std::string> Items(int id) {
        std::vector<std::string> out;
        const ui::HWND list = ui::GetDlgItem(Lookup(), id);
        const auto n = ui::SendMessage(list, ui::LB_GETCOUNT, 0, 0);
        for (ui::WPARAM i = 0; i < static_cast<ui::WPARAM>(n); ++i) {
            std::string s(static_cast<std::size_t>(ui::SendMessage(list, ui::LB_GETTEXTLEN, i, 0)), '\0');
            std::vector<char> buf(s.size() + 1);
            ui::SendMessage(list, ui::LB_GETTEXT, i, reinterpret_cast<ui::LPARAM>(buf.data()));
            out.emplace_back(buf.data());
        }
        return out;
    }
    // The message boxes on screen, bottom first.
    static std::vector<Box> Boxes() { return ShownBoxes(); }
    static int FocusId() { return ui::GetDlgCtrlID(ui::GetFocus()); }
    // Waits, bounded, until the sockets layer has posted its completion.
    static bool WaitForPostedCompletion() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ui::HasPostedMessage()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Type(const std::string& s) { driver.Type(s); }
    void Key(unsigned vk) { driver.Key(vk); }

    wsock::ScriptedBackend backend;
    ui::display::HeadlessDriver driver{80, 24};
};

}  // namespace testing_support
