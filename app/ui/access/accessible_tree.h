// The seam between the user-interface layer and an accessibility bridge.
// The layer describes its windows and controls in its own terms (roles,
// names, states, text, actions) through Tree, and tells the bridge what
// changes through Bridge's events; a bridge (the AT-SPI module) speaks a
// bus's protocol and nothing else. Both run on the user-interface thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/display/geometry.h"

namespace ui::access {

// A window, or an item of one (a list's row, a menu's item). The
// application itself is the object with no window.
struct Object {
    std::uintptr_t window = 0;
    int item = -1;
    bool operator==(const Object&) const = default;
};

enum class Role {
    Application,
    Frame,
    Dialog,
    Alert,
    PushButton,
    Text,
    List,
    ListItem,
    Label,
    Panel,
    Icon,
    Menu,
    MenuItem,
    Unknown,
};

// States as bits of one word.
enum State : std::uint32_t {
    kActive = 1u << 0,
    kEnabled = 1u << 1,
    kFocusable = 1u << 2,
    kFocused = 1u << 3,
    kSelectable = 1u << 4,
    kSelected = 1u << 5,
    kEditable = 1u << 6,
    kReadOnly = 1u << 7,
    kModal = 1u << 8,
    kShowing = 1u << 9,
    kVisible = 1u << 10,
    kSingleLine = 1u << 11,
    kDefault = 1u << 12,
};

enum class Interface : std::uint32_t {
    Component = 1u << 0,
    Text = 1u << 1,
    Action = 1u << 2,
    Selection = 1u << 3,
};

class Tree {
public:
    virtual ~Tree() = default;

    virtual bool Exists(Object o) = 0;
    virtual std::vector<Object> Children(Object o) = 0;
    virtual Object Parent(Object o) = 0;
    virtual Role RoleOf(Object o) = 0;
    // As shown: escaped where the screen escapes it, mnemonic marks left out.
    virtual std::string Name(Object o) = 0;
    virtual std::uint32_t States(Object o) = 0;
    virtual std::uint32_t Interfaces(Object o) = 0;
    // Screen coordinates, device units.
    virtual display::Rect Extents(Object o) = 0;

    // Text: contents as shown, caret and selection in characters of it.
    virtual std::string Text(Object o) = 0;
    virtual int Caret(Object o) = 0;
    virtual bool TextSelection(Object o, int& start, int& end) = 0;

    // Actions: names, and doing one later, once the caller has returned.
    virtual std::vector<std::string> Actions(Object o) = 0;
    virtual bool DoAction(Object o, int index) = 0;

    // Selection among children (a list's rows, a menu's items).
    virtual std::vector<int> SelectedChildren(Object o) = 0;
    virtual bool SelectChild(Object o, int index) = 0;

    // Moves the keyboard focus to o.
    virtual bool Focus(Object o) = 0;
};

class Bridge {
public:
    virtual ~Bridge() = default;

    // Readable when the bus has something for the bridge; the layer's one
    // wait includes it, and then calls Dispatch, which never blocks.
    virtual int Fd() = 0;
    virtual void Dispatch() = 0;

    virtual void Focused(Object o) = 0;
    virtual void StateChanged(Object o, State state, bool on) = 0;
    virtual void TextChanged(Object o, const std::string& before, const std::string& after) = 0;
    virtual void CaretMoved(Object o, int caret) = 0;
    virtual void SelectionChanged(Object o) = 0;
    virtual void ChildrenChanged(Object o) = 0;
    virtual void WindowActivated(Object o, bool active) = 0;
    virtual void WindowShown(Object o, bool shown) = 0;
    virtual void NameChanged(Object o) = 0;
};

// The entry a bridge module exports: a bridge on the accessibility bus at
// address ("" to ask the session bus for it), or null with the reason.
using OpenBridge = Bridge* (*)(Tree* tree, const char* address, char* whyNot, std::size_t whyNotSize);
inline constexpr const char* kOpenBridgeEntry = "QuoltOpenAtspiBridge";

}  // namespace ui::access
