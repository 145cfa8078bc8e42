// The layer's windows: each window's record, and the table that owns them
// by handle. Internal to app/ui/user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/ui/user/window.h"

namespace ui::detail {

struct MenuItem {
    UINT command;
    std::string text;  // empty for a separator
    UINT flags;        // MF_GRAYED as set by the program
};

struct Window {
    std::uintptr_t id = 0;
    std::string className;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;  // children only
    HWND owner = nullptr;   // top-level windows only
    std::vector<HWND> children;
    DWORD style = 0;
    DWORD exStyle = 0;
    int ctrlId = 0;
    std::string text;
    RECT rect;         // parent client coordinates, or the screen's; frame included
    RECT restoreRect;  // while iconic
    // What the window manager draws around it, once it has framed it.
    std::optional<RECT> frame;
    HWND focusBeforeIconic = nullptr;
    // Where the program (or the user) placed it: its centre as a fraction of
    // the work area, kept so that a screen that changes size places it again.
    std::optional<std::pair<double, double>> home;
    LONG_PTR userData = 0;
    std::unique_ptr<WindowExtra> extra;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    HWND lastActivePopup = nullptr;
    std::unique_ptr<std::vector<MenuItem>> systemMenu;
    bool destroying = false;
};

struct WindowTable {
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<Window>> graveyard;  // freed once no handler runs
    std::uintptr_t nextId = 0x10;
    std::map<std::string, WNDPROC> classes;
    // Windows found lately, by the low bits of their handles: handles are
    // issued in order, so a dialog and its controls take a slot each and
    // are found again without hashing. A slot is emptied when its window
    // leaves the table.
    static constexpr std::size_t kFoundSlots = 64;
    struct Found {
        std::uintptr_t id = 0;
        Window* window = nullptr;
    };
    Found found[kFoundSlots];
    Found& SlotOf(std::uintptr_t id) { return found[id % kFoundSlots]; }
    // The window in hwnd's slot, or null where the slot holds another: what
    // Find looks at first, for a walk over many windows that would find
    // the table once.
    Window* FoundLately(HWND hwnd) const {
        const auto id = reinterpret_cast<std::uintptr_t>(hwnd);
        const Found& slot = found[id % kFoundSlots];
        return slot.id == id ? slot.window : nullptr;
    }
};

Window* Find(HWND hwnd);
inline HWND HandleOf(const Window& w) { return reinterpret_cast<HWND>(w.id); }
inline bool IsTopLevel(const Window& w) { return (w.style & WS_CHILD) == 0; }
bool HasFrame(const Window& w);
RECT ClientRectInWindow(const Window& w);  // client area in window coordinates
RECT ScreenRectOf(const Window& w);
RECT ClientScreenRect(const Window& w);

}  // namespace ui::detail
