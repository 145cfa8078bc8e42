// The whole program, AfxWinMain, on the headless driver with a scripted name
// service: a fuzzed command line and start-up, answers of any bytes (official
// names, aliases, addresses), errors and answers too large for the buffer,
// answers held back and released later (so the querying dialog's Cancel is
// reached), and keys, typing, pastes, clicks, the wheel, the window manager's
// requests and screen sizes. After each step the screen shows valid UTF-8 and
// no raw control or format character and one window has the keyboard; each
// input ends the program (Esc, or a quit as from a signal), and the next
// input runs it again in the same process.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/lookup_app.h"
#include "app/ui/display/headless/headless_driver.h"
#include "app/ui/user/dialog.h"
#include "lookup/trim_whitespace.h"
#include "net/winsock/layer_state.h"
#include "net/winsock/lookup_workers.h"
#include "net/winsock/scripted_backend.h"
#include "res/resource.h"
#include "res/resources.h"
#include "tests/fuzz/report.h"
#include "tests/fuzz/reveal_wait.h"
#include "tests/fuzz/screen_check.h"
#include "tests/fuzz/text_source.h"
#include "tests/fuzz/utf8_oracle.h"
#include "tests/fuzz/window_events.h"

namespace {

using namespace ui;
using fuzz_oracle::Quoted;
using fuzz_report::Check;
using fuzz_report::Fail;
using fuzz_report::Say;
using fuzz_report::Step;
using fuzz_text::SomeText;

constexpr auto kBound = std::chrono::seconds(5);

// One run of the program and what it is scripted with.
struct Run {
    FuzzedDataProvider& in;
    display::HeadlessDriver& driver;
    wsock::ScriptedBackend& backend;
    std::uint64_t deliveredBefore;  // jobs the workers had delivered before the run
    bool holding = false;
    int endings = 0;
    fuzz_reveal::RevealWait reveal{};
    bool querying = false;  // the querying dialog was shown at the last step
    std::set<std::string> reached{};
};

bool SameCounts(const wsock::detail::WorkerCounts& a, const wsock::detail::WorkerCounts& b) {
    return a.threads == b.threads && a.idle == b.idle && a.delivered == b.delivered;
}

// Every lookup handed to a worker waits, held, inside the backend, or has
// been answered and its answer delivered (posted, or dropped as cancelled).
// Steps are taken only then, so what a run does depends on its input only.
bool Settled(const Run& r) {
    for (;;) {
        const auto before = wsock::detail::CountWorkers();
        const auto progress = r.backend.Count();
        const auto after = wsock::detail::CountWorkers();
        if (!SameCounts(before, after)) continue;
        const auto busy = static_cast<std::size_t>(before.threads - before.idle);
        return busy == progress.reached - progress.answered && before.delivered - r.deliveredBefore == progress.answered;
    }
}

void WaitUntilSettled(const Run& r) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (!Settled(r)) {
        if (std::chrono::steady_clock::now() > deadline) Fail("a lookup neither waited nor ended within 5 s");
        std::this_thread::yield();
    }
}

void ReleaseAnswers(Run& r) {
    r.backend.Release();
    r.holding = false;
    if (!r.backend.WaitForAnswered(r.backend.Count().reached, kBound)) Fail("a released lookup did not return");
}

std::string Dotted(const std::string& raw) {
    char dotted[16];
    const auto* b = reinterpret_cast<const unsigned char*>(raw.data());
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return dotted;
}

// The backend's key for what Resolve would look up now, worked out as the
// dialog does: at most 99 bytes, trimmed, a dotted address by its bytes.
std::optional<std::string> KeyOfQueryBox() {
    HWND lookup = nullptr;
    for (HWND w : EnumTopLevelWindows())
        if (DialogTemplateId(w) == IDD_LOOKUP) lookup = w;
    if (lookup == nullptr) return std::nullopt;
    char name[100] = {};
    GetDlgItemText(lookup, IDC_NAME, name, 100);
    const std::string trimmed = TrimWhitespace(name);
    const wsock::u_long address = wsock::inet_addr(trimmed.c_str());
    if (address == wsock::INADDR_NONE) return trimmed;
    return Dotted(std::string(reinterpret_cast<const char*>(&address), 4));
}

// An answer of any bytes, or an error.
wsock::HostAnswer SomeAnswer(FuzzedDataProvider& in) {
    // Error numbers as the sockets interface has them: the reply that
    // carries one to the window holds 16 bits.
    static constexpr int kErrors[] = {11001, 11002, 11003, 11004, 10055, 10091, 10050, 1, 0xFFFF};
    if (in.ConsumeProbability<float>() < 0.3f)
        return wsock::MakeError(in.ConsumeBool() ? in.PickValueInArray(kErrors) : in.ConsumeIntegralInRange(1, 0xFFFF));
    wsock::HostAnswer a;
    a.name = SomeText(in, in.ConsumeBool() ? 40 : 400);
    for (int n = in.ConsumeIntegralInRange(0, in.ConsumeBool() ? 4 : 40); n > 0; --n)
        a.aliases.push_back(SomeText(in, 60));
    for (int n = in.ConsumeIntegralInRange(0, in.ConsumeBool() ? 4 : 40); n > 0; --n) {
        std::string raw = in.ConsumeBytesAsString(4);
        raw.resize(4, '\0');
        a.addresses.push_back(raw);
    }
    return a;
}

std::string Describe(const wsock::HostAnswer& a) {
    if (a.error != 0) return "error " + std::to_string(a.error);
    std::string s = "name " + Quoted(a.name) + ", aliases";
    for (const auto& alias : a.aliases) s += " " + Quoted(alias);
    s += ", addresses";
    for (const auto& address : a.addresses) s += " " + Dotted(address);
    return s;
}

constexpr unsigned kKeys[] = {VK_LEFT,   VK_RIGHT, VK_UP,  VK_DOWN,  VK_HOME,   VK_END, VK_PRIOR, VK_NEXT,
                              VK_BACK,   VK_DELETE, VK_INSERT, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_F1,
                              VK_F4,     'A',      'C',    'V',      'X',       'N',    'R',      'O',
                              'D',       'M',      'S',    '1',      '0'};

// One thing the user, the window manager or the name service does.
void Act(Run& r) {
    auto& in = r.in;
    auto& d = r.driver;
    std::string& step = Step();
    switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const unsigned vk = in.PickValueInArray(kKeys);
        const bool shift = in.ConsumeBool(), ctrl = in.ConsumeBool(), alt = in.ConsumeProbability<float>() < 0.2f;
        step += " key " + std::to_string(vk) + (shift ? "+shift" : "") + (ctrl ? "+ctrl" : "") + (alt ? "+alt" : "");
        d.Key(vk, shift, ctrl, alt);
        break;
    }
    case 4: {
        const std::string text = SomeText(in, 40);
        step += " typing " + Quoted(text);
        d.Type(text);
        break;
    }
    case 5: {
        display::InputEvent paste;
        paste.kind = in.ConsumeBool() ? display::InputEvent::Kind::Paste : display::InputEvent::Kind::PasteSelection;
        paste.text = SomeText(in, in.ConsumeBool() ? 40 : 400);
        paste.pt = {in.ConsumeIntegralInRange(-1, 80), in.ConsumeIntegralInRange(-1, 24)};
        step += " pasting " + Quoted(paste.text);
        d.Push(paste);
        break;
    }
    case 6: {
        const display::Point pt{in.ConsumeIntegralInRange(-1, 80), in.ConsumeIntegralInRange(-1, 24)};
        if (in.ConsumeBool()) {
            step += " click at " + std::to_string(pt.x) + "," + std::to_string(pt.y);
            d.Click(pt);
        } else {
            display::InputEvent wheel;
            wheel.kind = display::InputEvent::Kind::Wheel;
            wheel.pt = pt;
            wheel.wheel = in.ConsumeIntegralInRange(-3, 3);
            step += " wheel " + std::to_string(wheel.wheel) + " at " + std::to_string(pt.x) + "," + std::to_string(pt.y);
            d.Push(wheel);
        }
        break;
    }
    case 7: {
        std::string said;
        if (const auto e = fuzz_window::SomeWindowEvent(in, said)) {
            step += said;
            d.Push(*e);
        }
        break;
    }
    case 8: {
        const int cols = in.ConsumeIntegralInRange(1, 140), rows = in.ConsumeIntegralInRange(1, 50);
        step += " screen " + std::to_string(cols) + "x" + std::to_string(rows);
        d.ResizeScreen(cols, rows);
        break;
    }
    case 9:
        if (r.holding) {
            step += " releasing the answers";
            ReleaseAnswers(r);
        } else {
            step += " holding the answers";
            r.backend.Hold();
            r.holding = true;
        }
        break;
    case 10:
    case 11: {
        // An answer for what Resolve would look up now, or for the lookup
        // that reached the backend last (one held there, say).
        std::optional<std::string> key;
        const auto calls = r.backend.Calls();
        if (in.ConsumeBool() || calls.empty()) key = KeyOfQueryBox();
        else key = calls.back().byAddress ? Dotted(calls.back().query) : calls.back().query;
        if (!key) break;
        const wsock::HostAnswer answer = SomeAnswer(in);
        step += " answering " + Quoted(*key) + " with " + Describe(answer);
        r.backend.SetAnswer(*key, answer);
        break;
    }
    case 12: {
        // Rare: it ends the run before the rest of the input.
        if (in.ConsumeProbability<float>() < 0.75f) break;
        display::InputEvent quit;
        quit.kind = display::InputEvent::Kind::Quit;
        quit.status = in.ConsumeIntegralInRange(0, 2);
        step += " quit " + std::to_string(quit.status);
        d.Push(quit);
        break;
    }
    case 13:
        // The user pauses: a window held back as it opened over others
        // appears.
        step += " a pause";
        r.reveal.Pause();
        break;
    default: {
        // A burst: several keys before the program looks again.
        for (int n = in.ConsumeIntegralInRange(2, 6); n > 0; --n) {
            const unsigned vk = in.PickValueInArray(kKeys);
            const bool alt = in.ConsumeProbability<float>() < 0.2f;
            step += " key " + std::to_string(vk) + (alt ? "+alt" : "");
            d.Key(vk, false, false, alt);
        }
        break;
    }
    }
}

// What the seeds are meant to reach, said with each step (fuzz_report::Say).
void NoteReached(Run& r) {
    if (!Say()) return;
    const auto note = [&r](const std::string& what) {
        if (r.reached.insert(what).second) std::fprintf(stderr, "reached: %s\n", what.c_str());
    };
    bool querying = false;
    for (HWND w : EnumTopLevelWindows()) {
        if (!IsWindowVisible(w)) continue;
        const int id = DialogTemplateId(w);
        if (id == IDD_QUERYING) querying = true;
        if (GetClassName(w) == "#32768") note("the system menu");
        if (WindowText(w) == "Quolt: looking up a name or an address") note("the help window");
        if (id == IDD_LOOKUP) {
            const auto calls = r.backend.Calls();
            const bool shown = !WindowText(GetDlgItem(w, IDC_OFFICIAL_NAME)).empty();
            if (shown && !calls.empty()) note(calls.back().byAddress ? "a reverse answer" : "a forward answer");
        }
        if (id == 0 && WindowText(w) == "Quolt") note("a message box");
    }
    const auto progress = r.backend.Count();
    if (r.querying && !querying && progress.reached > progress.answered) note("Cancel on a held answer");
    r.querying = querying;
}

// Whenever the program's loop has nothing left to do. Returns false once
// the program has had every chance to end.
bool Idle(Run& r) {
    WaitUntilSettled(r);
    // An answer just posted is taken first, as it would be by a real loop.
    if (HasPostedMessage()) return true;
    r.reveal.Look();
    fuzz_screen::CheckScreen(r.driver.ScreenText());
    fuzz_screen::CheckKeyboard();
    NoteReached(r);
    if (r.in.remaining_bytes() > 0) {
        Step().clear();
        Act(r);
        if (Say()) std::fprintf(stderr, "step:%s\n", Step().c_str());
        return true;
    }
    // The input is used: the answers come, and Esc closes whatever is open
    // until the program ends; failing that, a quit as from a signal.
    if (r.holding) ReleaseAnswers(r);
    ++r.endings;
    if (r.endings <= 12) {
        Step() = " Esc to end";
        r.driver.Key(VK_ESCAPE);
        return true;
    }
    if (r.endings == 13) {
        Step() = " a quit to end";
        display::InputEvent quit;
        quit.kind = display::InputEvent::Kind::Quit;
        r.driver.Push(quit);
        return true;
    }
    if (r.endings > 20) Fail("the program did not end");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    afx::AfxSetResources(&kResources);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Step().clear();
    wsock::ScriptedBackend backend;
    wsock::SetBackend(&backend);
    // The sockets service as it starts: mostly as it should, else refused,
    // offering another version, or both.
    if (in.ConsumeProbability<float>() < 0.1f) {
        static constexpr int kRefusals[] = {10091, 10092, 10013, 10067, 0};
        backend.FailStartup(in.PickValueInArray(kRefusals));
        static constexpr wsock::WORD kVersions[] = {0x0101, 0x0002, 0x0001, 0x0202, 0x0000, 0x0102};
        backend.OfferVersion(in.PickValueInArray(kVersions));
        Step() += " start-up refused or odd";
    }
    // The command line, and names the service knows from the start.
    std::vector<std::string> args{"quolt"};
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n) args.push_back(SomeText(in, 40));
    for (int n = in.ConsumeIntegralInRange(0, 2); n > 0; --n) {
        static const char* const kNames[] = {"a.test", "10.0.0.1", "127.1", "x"};
        const std::string key = in.ConsumeBool() ? kNames[in.ConsumeIntegralInRange(0, 3)] : SomeText(in, 20);
        backend.SetAnswer(key == "127.1" ? "127.0.0.1" : key, SomeAnswer(in));
    }
    const bool holding = in.ConsumeBool();
    if (holding) backend.Hold();

    display::HeadlessDriver driver(80, 24);
    driver.SetWaitBound(std::chrono::milliseconds(1));
    // What the clipboard held before the program started.
    driver.SetClipboard(SomeText(in, 40));
    Run run{in, driver, backend, wsock::detail::CountWorkers().delivered};
    run.holding = holding;
    driver.OnIdle([&run] { return Idle(run); });

    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    afx::AfxWinMain(static_cast<int>(args.size()), argv.data(), &driver);
    driver.OnIdle(nullptr);
    Check(!driver.TimedOut(), "a loop waited with nothing to do");
    Check(EnumTopLevelWindows().empty(), "a window outlived the run");
    Check(GetFocus() == nullptr && GetActiveWindow() == nullptr && GetCapture() == nullptr,
          "the focus, the activation or the capture outlived the run");
    {
        auto& layer = wsock::detail::State();
        std::lock_guard lock(layer.mutex);
        Check(layer.registrations == 0, "the sockets service stayed registered after the run");
    }

    // Lookups still held or abandoned come back before their backend goes.
    backend.Release();
    run.holding = false;
    if (!backend.WaitForAnswered(backend.Count().reached, kBound)) Fail("a lookup outlived the run");
    WaitUntilSettled(run);
    wsock::SetBackend(nullptr);
    return 0;
}
