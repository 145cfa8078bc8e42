// The layer's windows and controls as an accessible tree, as any bridge
// reads it: roles, names (a control's is the label before it), states,
// text, actions and selection; and where a reader's point stands.
#include <string>
#include <vector>

#include "app/ui/text/text.h"
#include "app/ui/user/accessibility.h"
#include "tests/support/message_boxes.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace ui;
using access::Object;
using access::Role;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr int kEdit = 10, kList = 11, kShown = 12;

constexpr DialogItemTemplate kItems[] = {
    {"Button", "&Go", IDOK, 10, 80, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"Button", "Frame", 0xFFFF, 4, 4, 150, 70, kChild | BS_GROUPBOX},
    {"Static", "&Query:", 0xFFFF, 10, 10, 30, 8, kChild | SS_LEFT | WS_GROUP},
    {"Edit", "", kEdit, 45, 10, 90, 12, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"Static", "&Shown:", 0xFFFF, 10, 25, 30, 8, kChild | SS_LEFT | WS_GROUP},
    {"Edit", "", kShown, 45, 25, 90, 12, kChild | WS_BORDER | WS_TABSTOP | ES_READONLY},
    {"Static", "&Items:", 0xFFFF, 10, 40, 30, 8, kChild | SS_LEFT | WS_GROUP},
    {"ListBox", "", kList, 45, 40, 90, 24, kChild | LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
    {"Button", "Cancel", IDCANCEL, 110, 80, 40, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kDialog{910, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                 0, 0, 160, 100, "Tree", "MS Sans Serif", 8, kItems};

HWND g_dlg = nullptr;

LRESULT Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        g_dlg = dlg;
        SetFocus(GetDlgItem(dlg, kEdit));
        return FALSE;
    }
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        EndDialog(dlg, LOWORD(wParam));
    return msg == WM_COMMAND;
}

class AccessibleTree : public testing_support::UiTest {
protected:
    int Run() { return static_cast<int>(DialogBoxIndirectParam(kDialog, nullptr, Proc, 0)); }
    std::unique_ptr<access::Tree> tree = detail::MakeLayerTree();
};

struct Node {
    Role role;
    std::string name;
    std::uint32_t has, lacks;
    bool operator==(const Node&) const = default;
};

std::vector<Node> Read(access::Tree& t, Object parent) {
    std::vector<Node> out;
    for (Object c : t.Children(parent)) out.push_back({t.RoleOf(c), t.Name(c), t.States(c), 0});
    return out;
}

TEST_F(AccessibleTree, RolesNamesAndStatesOfADialog) {
    using namespace access;
    std::vector<Node> read;
    std::vector<Object> top;
    Role dialogRole = Role::Unknown;
    std::uint32_t dialogStates = 0;
    Script({[&] {
                top = tree->Children({});
                dialogRole = tree->RoleOf(top.at(0));
                dialogStates = tree->States(top.at(0));
                read = Read(*tree, top.at(0));
                driver.Key(VK_ESCAPE);
            }});
    EXPECT_EQ(Run(), IDCANCEL);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(dialogRole, Role::Dialog);
    EXPECT_EQ(dialogStates & (kActive | kModal | kShowing | kEnabled), kActive | kModal | kShowing | kEnabled);
    const std::vector<Node> want = {
        {Role::PushButton, "Go", kFocusable | kEnabled | kShowing | kDefault, kFocused},
        {Role::Panel, "Frame", kShowing, kFocusable},
        {Role::Label, "Query:", kShowing, kFocusable},
        {Role::Text, "Query:", kFocusable | kFocused | kEditable | kSingleLine, kReadOnly},
        {Role::Label, "Shown:", kShowing, 0},
        {Role::Text, "Shown:", kFocusable | kReadOnly, kEditable | kFocused},
        {Role::Label, "Items:", kShowing, 0},
        {Role::List, "Items:", kFocusable | kEnabled, kFocused},
        {Role::PushButton, "Cancel", kFocusable, kDefault | kFocused},
    };
    ASSERT_EQ(read.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(read[i].role, want[i].role) << i;
        EXPECT_EQ(read[i].name, want[i].name) << i;
        EXPECT_EQ(read[i].has & want[i].has, want[i].has) << want[i].name << " states " << read[i].has;
        EXPECT_EQ(read[i].has & want[i].lacks, 0u) << want[i].name << " states " << read[i].has;
    }
}

TEST_F(AccessibleTree, TextListItemsSelectionAndActions) {
    using namespace access;
    std::string text;
    int caret = -1, selStart = -1, selEnd = -1;
    std::vector<std::string> items;
    std::vector<int> selected;
    std::uint32_t itemStates = 0;
    std::vector<std::string> actions;
    bool pressed = false;
    // A control character is given as the screen shows it, escaped.
    const std::string raw = "ab\x01" "c";
    const std::string shown = text::VisibleText(raw);
    Script({[&] {
                const HWND e = GetDlgItem(g_dlg, kEdit);
                SetWindowText(e, raw.c_str());
                SendMessage(e, EM_SETSEL, 4, 4);
            },
            [&] {
                const Object edit = detail::AccessObject(GetDlgItem(g_dlg, kEdit));
                text = tree->Text(edit);
                caret = tree->Caret(edit);
                SendMessage(GetDlgItem(g_dlg, kEdit), EM_SETSEL, 0, 2);
                tree->TextSelection(edit, selStart, selEnd);
                for (const char* s : {"pear", "apple"})
                    SendMessage(GetDlgItem(g_dlg, kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
                SetFocus(GetDlgItem(g_dlg, kList));
                driver.Key(VK_DOWN);
            },
            [&] {
                const Object list = detail::AccessObject(GetDlgItem(g_dlg, kList));
                for (Object c : tree->Children(list)) {
                    items.push_back(tree->Name(c));
                    EXPECT_EQ(tree->RoleOf(c), Role::ListItem);
                }
                selected = tree->SelectedChildren(list);
                itemStates = tree->States(tree->Children(list).at(0));
                const Object go = detail::AccessObject(GetDlgItem(g_dlg, IDOK));
                actions = tree->Actions(go);
                pressed = tree->DoAction(go, 0);
            }});
    EXPECT_EQ(Run(), IDOK);  // pressed through its action
    EXPECT_TRUE(pressed);
    ASSERT_NE(shown, raw);
    EXPECT_EQ(text, shown);
    EXPECT_EQ(caret, static_cast<int>(shown.size()));  // all ASCII: a character a byte
    EXPECT_EQ(selStart, 0);
    EXPECT_EQ(selEnd, 2);
    EXPECT_EQ(items, (std::vector<std::string>{"apple", "pear"}));
    EXPECT_EQ(selected, std::vector<int>{0});
    EXPECT_EQ(itemStates & (kSelected | kFocused | kSelectable), kSelected | kFocused | kSelectable);
    EXPECT_EQ(actions, std::vector<std::string>{"press"});
}

TEST_F(AccessibleTree, SystemMenuAsMenuAndMenuItemsChosenByAction) {
    using namespace access;
    std::vector<std::string> names;
    std::vector<std::uint32_t> states;
    Role menuRole = Role::Unknown;
    Script({[&] { driver.Key(VK_SPACE, false, false, true); },
            WhenShown("Close", [&] { driver.Key(VK_DOWN); }),
            [&] {
                const auto top = tree->Children({});
                ASSERT_EQ(top.size(), 2u);
                menuRole = tree->RoleOf(top[1]);
                for (Object item : tree->Children(top[1])) {
                    EXPECT_EQ(tree->RoleOf(item), Role::MenuItem);
                    names.push_back(tree->Name(item));
                    states.push_back(tree->States(item));
                }
                // Close, through its action, closes the dialog.
                EXPECT_TRUE(tree->DoAction(tree->Children(top[1]).back(), 0));
            }});
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(menuRole, Role::Menu);
    EXPECT_EQ(names, (std::vector<std::string>{"Restore", "Move", "Size", "Minimize", "Maximize", "Close"}));
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0] & kEnabled, 0u) << "Restore is greyed on a window that is not an icon";
    EXPECT_EQ(states[1] & (kSelected | kFocused), kSelected | kFocused) << "Down highlighted Move";
    EXPECT_EQ(states[5] & (kEnabled | kSelected), kEnabled);
}

TEST_F(AccessibleTree, MessageBoxIsAnAlertReadBeforeItsButton) {
    using namespace access;
    Role role = Role::Unknown;
    std::vector<Node> read;
    std::optional<display::Point> before, after;
    display::Point textAt, okAt;
    Script({WhenShown("Nothing here.", [&] {
                const Object box = tree->Children({}).back();
                role = tree->RoleOf(box);
                read = Read(*tree, box);
                before = driver.FocusPoint();
                for (HWND c : GetChildren(testing_support::ShownBoxes().back().window)) {
                    RECT r;
                    GetWindowRect(c, &r);
                    if (GetClassName(c) == "Static" && WindowText(c) == "Nothing here.") textAt = {r.left, r.top};
                    if (GetClassName(c) == "Button") okAt = {r.left, r.top};
                }
                driver.Key(VK_TAB);
            }),
            [&] {
                after = driver.FocusPoint();
                driver.Key(VK_RETURN);
            }});
    MessageBoxA(nullptr, "Nothing here.", "Tree", MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(role, Role::Alert);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].role, Role::Label);
    EXPECT_EQ(read[1].name, "Nothing here.");
    EXPECT_EQ(read[2].role, Role::PushButton);
    EXPECT_EQ(read[2].has & kFocused, kFocused);
    // The reader's point: the text's start, then, once Tab moved the focus,
    // the button's label.
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->x, textAt.x);
    EXPECT_EQ(before->y, textAt.y);
    EXPECT_EQ(after->y, okAt.y);
    EXPECT_GT(after->x, okAt.x);
}

}  // namespace
