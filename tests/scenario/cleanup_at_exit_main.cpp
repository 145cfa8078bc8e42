// The whole program on the headless driver, with a clean-up the platform
// refuses every time, after a start-up that offers the wrong version
// (`quolt_cleanup_at_exit failed-start`) or after a run that Esc ends
// (`quolt_cleanup_at_exit run`). The application object's retry of the
// clean-up when it goes is a box owned by nothing, on the screen that the
// application object keeps to its end, and nothing goes to standard error.
// Each box that stands until a key dismisses it is written to standard
// output as
//   box N: CAPTION | TEXT | owner none|some
// and the case checks the lines.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/framework/win_app.h"
#include "net/winsock/scripted_backend.h"
#include "res/resource.h"
#include "res/resources.h"
#include "tests/support/message_boxes.h"

int main(int argc, char** argv) {
    const bool failedStart = argc > 1 && std::strcmp(argv[1], "failed-start") == 0;
    // The application object goes after main returns, and asks the backend
    // then: this one is never destroyed.
    auto* backend = new wsock::ScriptedBackend;
    wsock::SetBackend(backend);
    backend->FailCleanup(10050);
    if (failedStart) backend->OfferVersion(wsock::MAKEWORD(2, 0));
    afx::AfxSetResources(&kResources);
    auto screen = std::make_unique<ui::display::HeadlessDriver>(80, 24);
    screen->SetWaitBound(std::chrono::seconds(5));
    ui::display::HeadlessDriver* driver = screen.get();
    // Counted outside the step, which the driver may copy.
    auto shown = std::make_shared<int>(0);
    driver->OnIdle([driver, shown] {
        const auto boxes = testing_support::ShownBoxes();
        if (boxes.empty()) {
            // The lookup dialog: Esc ends the run.
            driver->Key(ui::display::keys::VK_ESCAPE);
            return true;
        }
        const auto& b = boxes.back();
        std::printf("box %d: %s | %s | owner %s\n", ++*shown, b.caption.c_str(), b.text.c_str(),
                    ui::GetWindow(b.window, ui::GW_OWNER) == nullptr ? "none" : "some");
        std::fflush(stdout);
        driver->Key(ui::display::keys::VK_RETURN);
        return true;
    });
    char name[] = "quolt";
    char* args[] = {name, nullptr};
    return afx::AfxWinMain(1, args, std::move(screen));
}
