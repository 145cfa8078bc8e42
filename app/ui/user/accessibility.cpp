// The accessibility bridge: a module opened only where the screen has an
// accessibility bus, so a run without one loads nothing of it; and what
// the layer tells it as windows and controls change.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "app/ui/display/program_files.h"
#include "app/ui/text/text.h"
#include "app/ui/user/controls/controls.h"
#include "app/ui/user/user_state.h"

namespace ui::detail {

struct AccessState {
    std::unique_ptr<access::Tree> tree;
    void* module = nullptr;
    std::unique_ptr<access::Bridge> bridge;
    std::map<HWND, std::string> texts;  // each edit's text as last told
    std::map<HWND, int> carets;
    std::set<HWND> shown;               // top-level windows told as shown
};

void AccessStateDeleter::operator()(AccessState* s) const {
    if (s == nullptr) return;
    s->bridge.reset();
    // The module's code stays mapped to the end: a run opens it once.
    delete s;
}

namespace {

access::Bridge* TheBridge() {
    auto& a = State().access;
    return a ? a->bridge.get() : nullptr;
}

}  // namespace

void StartAccessibility() {
    auto& s = State();
    if (s.access || s.driver == nullptr) return;
    const char* no = std::getenv("NO_AT_BRIDGE");
    if (no != nullptr && std::strcmp(no, "1") == 0) return;
    const std::optional<std::string> bus = s.driver->AccessibilityBus();
    if (!bus) return;
    // Without an address on the screen, only a session bus may know one.
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus->empty() && (session == nullptr || *session == '\0')) return;
    const std::string path = display::FindProgramFile(display::ProgramFolder::Modules, "quolt-atspi.so");
    if (path.empty()) return;
    // The same trust as a driver module's: refused, the program goes on
    // without it, and says why.
    std::string distrust;
    const std::string trusted = display::TrustedProgramFile(path, distrust);
    if (trusted.empty()) {
        const std::string said =
            text::VisibleForErrors("quolt: the accessibility module quolt-atspi.so is refused: " + distrust + ".");
        std::fprintf(stderr, "%s\n", said.c_str());
        return;
    }
    // Lazy as a driver module is (display/driver_factory.cpp): the module
    // binds its own imports at load, its libraries as they are called.
    void* module = dlopen(trusted.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) return;
    const auto open = reinterpret_cast<access::OpenBridge>(dlsym(module, access::kOpenBridgeEntry));
    AccessStatePtr state(new AccessState);
    state->tree = MakeLayerTree();
    char why[256] = "";
    if (open != nullptr) state->bridge.reset(open(state->tree.get(), bus->c_str(), why, sizeof why));
    if (!state->bridge) {
        // No bus that answers: the program goes on as it would without one,
        // with nothing of the module left mapped.
        dlclose(module);
        return;
    }
    state->module = module;
    s.paint.reveal.Watch(state->bridge->Fd());
    for (HWND t : s.placement.zOrder)
        if (IsWindowVisible(t) && !s.paint.reveal.Holds(t)) state->shown.insert(t);
    s.access = std::move(state);
}

void StopAccessibility() {
    auto& s = State();
    if (!s.access) return;
    if (s.access->bridge) s.paint.reveal.Unwatch(s.access->bridge->Fd());
    s.access.reset();
}

void ServeAccessibility() {
    if (auto* b = TheBridge()) b->Dispatch();
}

void AccessFocusChanged(HWND old, HWND now) {
    auto* b = TheBridge();
    if (b == nullptr) return;
    if (old != nullptr && IsWindow(old)) b->StateChanged(AccessObject(old), access::kFocused, false);
    if (now != nullptr && IsWindow(now)) {
        // A list's focus is on its selected row, as readers expect.
        const LRESULT row = GetClassName(now) == "ListBox" ? SendMessage(now, LB_GETCURSEL, 0, 0) : -1;
        b->Focused(AccessObject(now, row >= 0 ? static_cast<int>(row) : -1));
    }
}

void AccessActivated(HWND old, HWND now) {
    auto* b = TheBridge();
    if (b == nullptr) return;
    if (old != nullptr && IsWindow(old)) b->WindowActivated(AccessObject(old), false);
    if (now != nullptr && IsWindow(now)) {
        AccessShown(now, IsWindowVisible(now) && !State().paint.reveal.Holds(now));
        b->WindowActivated(AccessObject(now), true);
    }
}

void AccessShown(HWND top, bool shown) {
    auto& a = State().access;
    if (!a || !a->bridge) return;
    if (shown == (a->shown.count(top) != 0)) return;
    if (shown) a->shown.insert(top);
    else a->shown.erase(top);
    a->bridge->WindowShown(AccessObject(top), shown);
    if (!shown) {
        a->texts.erase(top);
        std::erase_if(a->texts, [top](const auto& e) { return !IsWindow(e.first) || IsChild(top, e.first); });
        std::erase_if(a->carets, [top](const auto& e) { return !IsWindow(e.first) || IsChild(top, e.first); });
    }
}

void AccessTextChanged(HWND edit) {
    auto& a = State().access;
    if (!a || !a->bridge) return;
    std::string now = a->tree->Text(AccessObject(edit));
    std::string& before = a->texts[edit];
    if (now == before) return;
    a->bridge->TextChanged(AccessObject(edit), before, now);
    before = std::move(now);
}

void AccessCaretMoved(HWND edit) {
    auto& a = State().access;
    if (!a || !a->bridge) return;
    const int caret = a->tree->Caret(AccessObject(edit));
    const auto it = a->carets.find(edit);
    if (it != a->carets.end() && it->second == caret) return;
    a->carets[edit] = caret;
    a->bridge->CaretMoved(AccessObject(edit), caret);
}

void AccessSelectionChanged(HWND hwnd, int before, int now) {
    auto* b = TheBridge();
    if (b == nullptr || before == now) return;
    if (before >= 0) b->StateChanged(AccessObject(hwnd, before), access::kSelected, false);
    if (now >= 0) b->StateChanged(AccessObject(hwnd, now), access::kSelected, true);
    b->SelectionChanged(AccessObject(hwnd));
    if (now >= 0 && GetFocus() == hwnd) b->Focused(AccessObject(hwnd, now));
}

void AccessChildrenChanged(HWND list) {
    if (auto* b = TheBridge()) b->ChildrenChanged(AccessObject(list));
}

}  // namespace ui::detail
