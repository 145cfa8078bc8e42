// The layer's side of accessibility: the bridge module, loaded only where
// an accessibility bus is present, and what the layer tells it. Every
// function does nothing without a bridge. Internal to app/ui/user.
#pragma once

#include <memory>

#include "app/ui/access/accessible_tree.h"
#include "app/ui/user/window.h"

namespace ui::detail {

struct AccessState;
struct AccessStateDeleter {
    void operator()(AccessState* s) const;
};
using AccessStatePtr = std::unique_ptr<AccessState, AccessStateDeleter>;

// With a driver set: opens the bridge when the screen has a bus for it
// (NO_AT_BRIDGE=1 declines it). Without: closes it.
void StartAccessibility();
void StopAccessibility();
// The bridge's descriptor is in the loop's wait; what arrived on it is
// served here, without blocking.
void ServeAccessibility();

inline access::Object AccessObject(HWND hwnd, int item = -1) {
    return {reinterpret_cast<std::uintptr_t>(hwnd), item};
}

void AccessFocusChanged(HWND old, HWND now);
void AccessActivated(HWND old, HWND now);
void AccessShown(HWND top, bool shown);
void AccessTextChanged(HWND edit);
void AccessCaretMoved(HWND edit);
// A list's selected row, or a menu's highlighted item, changed.
void AccessSelectionChanged(HWND hwnd, int before, int now);
void AccessChildrenChanged(HWND list);

// The system menu's popup as the tree shows it.
struct MenuView {
    std::vector<std::string> texts;  // "" for a separator
    std::vector<bool> grayed;
    int highlighted = -1;
};
bool ViewMenu(HWND popup, MenuView& view);
bool ChooseMenuItem(HWND popup, int index);

}  // namespace ui::detail

namespace ui::detail {

// The layer's windows and controls as an accessible tree.
std::unique_ptr<access::Tree> MakeLayerTree();

}  // namespace ui::detail
