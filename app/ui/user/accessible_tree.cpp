// The layer's windows and controls as an accessible tree: roles from the
// window classes and styles, names as the platform gives them (a control's
// name is the label before it in tab order), states from the layer's own
// focus, activation and styles. Text is given as the screen shows it.
#include <algorithm>

#include "app/ui/text/text.h"
#include "app/ui/user/controls/controls.h"
#include "app/ui/user/dialog_data.h"
#include "app/ui/user/user_state.h"

namespace ui::detail {

namespace {

using access::Object;
using access::Role;

HWND HandleOf(Object o) { return reinterpret_cast<HWND>(o.window); }

int CountChars(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += text::CharLength(text, i)) ++n;
    return n;
}

std::string Shown(std::string_view text) { return text::VisibleText(text); }
std::string Label(std::string_view text) { return text::VisibleText(text::StripMnemonic(text).text); }

bool IsAlert(HWND top) {
    const auto* data = GetWindowExtra<DialogData>(top);
    return data != nullptr && data->alert;
}

Role WindowRole(HWND hwnd) {
    const std::string cls = GetClassName(hwnd);
    const auto style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    if ((style & WS_CHILD) == 0) {
        if (cls == "#32768") return Role::Menu;
        if (IsAlert(hwnd)) return Role::Alert;
        if (GetWindowExtra<DialogData>(hwnd) != nullptr) return Role::Dialog;
        return Role::Frame;
    }
    if (cls == "Button") return (style & BS_TYPEMASK) == BS_GROUPBOX ? Role::Panel : Role::PushButton;
    if (cls == "Static") return (style & SS_TYPEMASK) == SS_ICON ? Role::Icon : Role::Label;
    if (cls == "Edit") return Role::Text;
    if (cls == "ListBox") return Role::List;
    return Role::Unknown;
}

// The label before a control: the nearest static text ahead of it among its
// siblings, as the platform names an edit or a list.
std::string LabelBefore(HWND hwnd) {
    const auto siblings = GetChildren(GetParent(hwnd));
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    while (at != siblings.begin()) {
        --at;
        if (WindowRole(*at) == Role::Label) return Label(WindowText(*at));
        if ((GetWindowLongPtr(*at, GWL_STYLE) & WS_TABSTOP) != 0) break;
    }
    return {};
}

// A menu item's name leaves its shortcut out ("&Close  Alt+F4").
std::string MenuItemName(std::string_view text) {
    const std::size_t gap = text.find("  ");
    const std::size_t tab = text.find('\t');
    return Label(text.substr(0, std::min(gap, tab)));
}

std::string ListItem(HWND list, int index) {
    const LRESULT len = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (len < 0) return {};
    std::string text(static_cast<std::size_t>(len) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(len));
    return text;
}

bool ShowingWindow(HWND hwnd) {
    if (!IsWindowVisible(hwnd)) return false;
    const HWND top = GetAncestorTopLevel(hwnd);
    return !IsIconic(top) && !State().paint.reveal.Holds(top);
}

RECT ClientOnScreen(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return r.Offset(origin.x, origin.y);
}

class LayerTree final : public access::Tree {
public:
    bool Exists(Object o) override {
        if (o.window == 0) return true;
        const HWND hwnd = HandleOf(o);
        if (!IsWindow(hwnd)) return false;
        if (o.item < 0) return true;
        if (WindowRole(hwnd) == Role::List) return o.item < SendMessage(hwnd, LB_GETCOUNT, 0, 0);
        MenuView m;
        return ViewMenu(hwnd, m) && o.item < static_cast<int>(m.texts.size());
    }

    std::vector<Object> Children(Object o) override {
        std::vector<Object> out;
        if (o.window == 0) {
            for (HWND t : EnumTopLevelWindows())
                if (IsWindowVisible(t) && !State().paint.reveal.Holds(t)) out.push_back(AccessObject(t));
            return out;
        }
        if (o.item >= 0) return out;
        const HWND hwnd = HandleOf(o);
        switch (WindowRole(hwnd)) {
        case Role::List: {
            const int n = static_cast<int>(SendMessage(hwnd, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) out.push_back(AccessObject(hwnd, i));
            return out;
        }
        case Role::Menu: {
            MenuView m;
            if (ViewMenu(hwnd, m))
                for (int i = 0; i < static_cast<int>(m.texts.size()); ++i)
                    if (!m.texts[static_cast<std::size_t>(i)].empty()) out.push_back(AccessObject(hwnd, i));
            return out;
        }
        default:
            for (HWND c : GetChildren(hwnd))
                if (IsWindowVisible(c)) out.push_back(AccessObject(c));
            return out;
        }
    }

    Object Parent(Object o) override {
        if (o.window == 0) return {};
        if (o.item >= 0) return {o.window, -1};
        const HWND hwnd = HandleOf(o);
        if ((GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) == 0) return {};
        return AccessObject(GetParent(hwnd));
    }

    Role RoleOf(Object o) override {
        if (o.window == 0) return Role::Application;
        const Role r = WindowRole(HandleOf(o));
        if (o.item < 0) return r;
        return r == Role::List ? Role::ListItem : Role::MenuItem;
    }

    std::string Name(Object o) override {
        if (o.window == 0) return "quolt";
        const HWND hwnd = HandleOf(o);
        switch (RoleOf(o)) {
        case Role::ListItem: return Shown(ListItem(hwnd, o.item));
        case Role::MenuItem: {
            MenuView m;
            return ViewMenu(hwnd, m) ? MenuItemName(m.texts[static_cast<std::size_t>(o.item)]) : std::string();
        }
        case Role::Text:
        case Role::List: return LabelBefore(hwnd);
        case Role::Menu: return "System";
        case Role::Icon: return {};
        case Role::Frame:
        case Role::Dialog:
        case Role::Alert: return Shown(WindowText(hwnd));
        default: return Label(WindowText(hwnd));
        }
    }

    std::uint32_t States(Object o) override {
        using namespace access;
        if (o.window == 0) return 0;
        const HWND hwnd = HandleOf(o);
        std::uint32_t s = 0;
        const bool showing = ShowingWindow(hwnd);
        if (IsWindowVisible(hwnd)) s |= kVisible;
        if (showing) s |= kShowing;
        if (IsWindowEnabled(hwnd) && IsWindowEnabled(GetAncestorTopLevel(hwnd))) s |= kEnabled;
        const Role role = RoleOf(o);
        const auto style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
        switch (role) {
        case Role::Frame:
        case Role::Dialog:
        case Role::Alert: {
            if (GetActiveWindow() == hwnd) s |= kActive;
            const auto* data = GetWindowExtra<DialogData>(hwnd);
            if (data != nullptr && data->modal) s |= kModal;
            s |= kFocusable;
            break;
        }
        case Role::Menu:
            if (GetActiveWindow() == hwnd) s |= kActive;
            break;
        case Role::PushButton:
            s |= kFocusable;
            if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) s |= kDefault;
            break;
        case Role::Text:
            s |= kFocusable | kSingleLine;
            s |= (style & ES_READONLY) != 0 ? kReadOnly : kEditable;
            break;
        case Role::List: s |= kFocusable; break;
        case Role::ListItem: {
            s |= kSelectable | kFocusable;
            const int top = static_cast<int>(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0));
            const RECT client = ClientOnScreen(hwnd);
            const auto parts = Display().GetLook().ListBox({0, 0, client.Width(), client.Height()}, false);
            if (!(o.item >= top && o.item < top + parts.shownRows)) s &= ~kShowing;
            if (SendMessage(hwnd, LB_GETCURSEL, 0, 0) == o.item) {
                s |= kSelected;
                if (GetFocus() == hwnd) s |= kFocused;
            }
            return s;
        }
        case Role::MenuItem: {
            MenuView m;
            s |= kSelectable | kFocusable;
            if (ViewMenu(hwnd, m)) {
                if (m.grayed[static_cast<std::size_t>(o.item)]) s &= ~kEnabled;
                if (m.highlighted == o.item) s |= kSelected | kFocused;
            }
            return s;
        }
        default: break;
        }
        if (GetFocus() == hwnd && role != Role::Menu) s |= kFocused;
        return s;
    }

    std::uint32_t Interfaces(Object o) override {
        using access::Interface;
        auto bit = [](Interface i) { return static_cast<std::uint32_t>(i); };
        if (o.window == 0) return 0;
        std::uint32_t i = bit(Interface::Component);
        switch (RoleOf(o)) {
        case Role::Text: i |= bit(Interface::Text); break;
        case Role::PushButton:
        case Role::MenuItem: i |= bit(Interface::Action); break;
        case Role::List:
        case Role::Menu: i |= bit(Interface::Selection); break;
        default: break;
        }
        return i;
    }

    display::Rect Extents(Object o) override {
        if (o.window == 0) return {};
        const HWND hwnd = HandleOf(o);
        RECT r;
        if (o.item < 0) {
            GetWindowRect(hwnd, &r);
            return r;
        }
        const RECT client = ClientOnScreen(hwnd);
        const RECT local{0, 0, client.Width(), client.Height()};
        const auto& look = Display().GetLook();
        if (RoleOf(o) == Role::ListItem) {
            const auto parts = look.ListBox(local, false);
            const int row = o.item - static_cast<int>(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0));
            const int y = parts.rows.top + row * parts.rowHeight;
            r = {parts.rows.left, y, parts.rows.right, y + parts.rowHeight};
        } else {
            r = look.MenuItem(local, o.item);
        }
        return r.Offset(client.left, client.top);
    }

    std::string Text(Object o) override {
        if (RoleOf(o) != Role::Text) return Name(o);
        return Shown(WindowText(HandleOf(o)));
    }

    int Caret(Object o) override {
        if (RoleOf(o) != Role::Text) return 0;
        const std::string raw = WindowText(HandleOf(o));
        return CountChars(Shown(std::string_view(raw).substr(0, controls::EditCaret(HandleOf(o)))));
    }

    bool TextSelection(Object o, int& start, int& end) override {
        if (RoleOf(o) != Role::Text) return false;
        DWORD from = 0, to = 0;
        SendMessage(HandleOf(o), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        if (from == to) return false;
        const std::string raw = WindowText(HandleOf(o));
        start = CountChars(Shown(std::string_view(raw).substr(0, from)));
        end = CountChars(Shown(std::string_view(raw).substr(0, to)));
        return true;
    }

    std::vector<std::string> Actions(Object o) override {
        const Role r = RoleOf(o);
        if (r == Role::PushButton || r == Role::MenuItem) return {"press"};
        return {};
    }

    bool DoAction(Object o, int index) override {
        if (index != 0 || !Exists(o)) return false;
        const HWND hwnd = HandleOf(o);
        switch (RoleOf(o)) {
        // Posted: a press may open a modal run, which must not run inside
        // the bus's call.
        case Role::PushButton: return IsWindowEnabled(hwnd) && PostMessage(hwnd, BM_CLICK, 0, 0);
        case Role::MenuItem: return ChooseMenuItem(hwnd, o.item);
        default: return false;
        }
    }

    std::vector<int> SelectedChildren(Object o) override {
        const HWND hwnd = HandleOf(o);
        switch (RoleOf(o)) {
        case Role::List: {
            const auto at = SendMessage(hwnd, LB_GETCURSEL, 0, 0);
            if (at >= 0) return {static_cast<int>(at)};
            return {};
        }
        case Role::Menu: {
            MenuView m;
            if (ViewMenu(hwnd, m) && m.highlighted >= 0) {
                // As a position among the children, which leave separators out.
                int position = 0;
                for (int i = 0; i < m.highlighted; ++i) position += m.texts[static_cast<std::size_t>(i)].empty() ? 0 : 1;
                return {position};
            }
            return {};
        }
        default: return {};
        }
    }

    bool SelectChild(Object, int) override { return false; }

    bool Focus(Object o) override {
        if (o.window == 0 || o.item >= 0) return false;
        return SetFocus(HandleOf(o)) != nullptr || GetFocus() == HandleOf(o);
    }
};

}  // namespace

std::unique_ptr<access::Tree> MakeLayerTree() { return std::make_unique<LayerTree>(); }

}  // namespace ui::detail
