// The method calls of each AT-SPI interface, answered from the layer's tree.
#include <cstring>
#include <string_view>

#include "app/ui/access/atspi/atspi_bridge.h"

namespace ui::access::atspi {

namespace {

bool Is(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

bool Has(std::uint32_t interfaces, Interface i) { return (interfaces & static_cast<std::uint32_t>(i)) != 0; }

int ArgInt(DBusMessage* call, int index) {
    DBusMessageIter it;
    if (!dbus_message_iter_init(call, &it)) return 0;
    for (int i = 0; i < index; ++i)
        if (!dbus_message_iter_next(&it)) return 0;
    const int type = dbus_message_iter_get_arg_type(&it);
    if (type == DBUS_TYPE_INT32 || type == DBUS_TYPE_UINT32) {
        dbus_int32_t v = 0;
        dbus_message_iter_get_basic(&it, &v);
        return v;
    }
    return 0;
}

const char* ArgString(DBusMessage* call, int index) {
    DBusMessageIter it;
    if (!dbus_message_iter_init(call, &it)) return "";
    for (int i = 0; i < index; ++i)
        if (!dbus_message_iter_next(&it)) return "";
    if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) return "";
    const char* s = "";
    dbus_message_iter_get_basic(&it, &s);
    return s;
}

// Byte offset of character `chars` in text, clamped to its end.
std::size_t ByteAt(std::string_view t, int chars) {
    std::size_t i = 0;
    for (int n = 0; i < t.size() && n < chars; ++n) {
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

int Chars(std::string_view t) {
    int n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The text between two character offsets; an end of -1 is the text's end.
std::string Slice(const std::string& t, int start, int end) {
    const int n = Chars(t);
    if (end < 0 || end > n) end = n;
    if (start < 0) start = 0;
    if (start >= end) return {};
    const std::size_t from = ByteAt(t, start), to = ByteAt(t, end);
    return t.substr(from, to - from);
}

// The word or character around an offset, for reading by unit: (start, end).
std::pair<int, int> Unit(const std::string& t, int offset, unsigned granularity) {
    const int n = Chars(t);
    if (offset < 0) offset = 0;
    if (offset > n) offset = n;
    if (granularity == 0) return {offset, offset < n ? offset + 1 : n};  // a character
    if (granularity == 1) {                                              // a word
        auto space = [&t](int i) {
            const std::size_t b = ByteAt(t, i);
            return b < t.size() && (t[b] == ' ' || t[b] == '.' || t[b] == '-');
        };
        int s = offset, e = offset;
        while (s > 0 && !space(s - 1)) --s;
        while (e < n && !space(e)) ++e;
        return {s, e};
    }
    return {0, n};  // a sentence, line or paragraph: a single-line field's whole text
}

display::Rect InCoords(display::Rect r, display::Rect window, unsigned coords) {
    // 0: the screen; 1: the top-level window; 2: the parent (here as 1).
    if (coords == 0) return r;
    return {r.left - window.left, r.top - window.top, r.right - window.left, r.bottom - window.top};
}

}  // namespace

DBusHandlerResult AtspiBridge::Answer(DBusMessage* call) {
    const char* path = dbus_message_get_path(call);
    const char* iface = dbus_message_get_interface(call);
    const char* member = dbus_message_get_member(call);
    DBusMessage* reply = nullptr;
    if (Is(path, kCachePath)) {
        // No cache to hand over: a reader asks for each object.
        reply = dbus_message_new_method_return(call);
        Writer w(reply);
        Writer items(w, DBUS_TYPE_ARRAY, "((so)(so)(so)iiassusau)");
        items.Close();
        Send(reply);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    Object o;
    if (!ObjectAt(path, o) || !m_tree.Exists(o)) {
        reply = dbus_message_new_error(call, "org.freedesktop.DBus.Error.UnknownObject", "no such object");
        Send(reply);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    reply = dbus_message_new_method_return(call);
    bool answered = false;
    const std::uint32_t interfaces = m_tree.Interfaces(o);
    if (Is(iface, kProperties)) answered = AnswerProperties(o, member, call, reply);
    else if (Is(iface, kAccessible) || Is(iface, kApplication)) answered = AnswerAccessible(o, member, call, reply);
    else if (Is(iface, kComponent) && Has(interfaces, Interface::Component))
        answered = AnswerComponent(o, member, call, reply);
    else if (Is(iface, kText) && Has(interfaces, Interface::Text)) answered = AnswerText(o, member, call, reply);
    else if (Is(iface, kAction) && Has(interfaces, Interface::Action)) answered = AnswerAction(o, member, call, reply);
    else if (Is(iface, kSelection) && Has(interfaces, Interface::Selection))
        answered = AnswerSelection(o, member, call, reply);
    if (!answered) {
        dbus_message_unref(reply);
        reply = dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, member != nullptr ? member : "");
    }
    Send(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
}

bool AtspiBridge::AnswerAccessible(Object o, const char* m, DBusMessage* call, DBusMessage* reply) {
    Writer w(reply);
    if (Is(m, "GetChildAtIndex")) {
        const auto children = m_tree.Children(o);
        const int i = ArgInt(call, 0);
        w.Reference(i >= 0 && i < static_cast<int>(children.size()) ? RefOf(children[static_cast<std::size_t>(i)])
                                                                    : NullRef());
    } else if (Is(m, "GetChildren")) {
        Writer a(w, DBUS_TYPE_ARRAY, "(so)");
        for (const Object& c : m_tree.Children(o)) a.Reference(RefOf(c));
        a.Close();
    } else if (Is(m, "GetIndexInParent")) {
        int index = -1;
        if (!(o.window == 0 && o.item < 0)) {
            const auto siblings = m_tree.Children(m_tree.Parent(o));
            for (std::size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i] == o) index = static_cast<int>(i);
        }
        w.Int(index);
    } else if (Is(m, "GetRelationSet")) {
        Writer a(w, DBUS_TYPE_ARRAY, "(ua(so))");
        a.Close();
    } else if (Is(m, "GetRole")) {
        w.UInt(RoleNumber(m_tree.RoleOf(o)));
    } else if (Is(m, "GetRoleName") || Is(m, "GetLocalizedRoleName")) {
        w.Str(RoleName(m_tree.RoleOf(o)));
    } else if (Is(m, "GetState")) {
        std::uint32_t words[2];
        StateWords(m_tree.States(o), words);
        Writer a(w, DBUS_TYPE_ARRAY, "u");
        a.UInt(words[0]);
        a.UInt(words[1]);
        a.Close();
    } else if (Is(m, "GetAttributes")) {
        Writer a(w, DBUS_TYPE_ARRAY, "{ss}");
        Writer e(a, DBUS_TYPE_DICT_ENTRY, nullptr);
        e.Str("toolkit");
        e.Str("Quolt");
        e.Close();
        a.Close();
    } else if (Is(m, "GetApplication")) {
        w.Reference(RefOf({}));
    } else if (Is(m, "GetInterfaces")) {
        const std::uint32_t i = m_tree.Interfaces(o);
        Writer a(w, DBUS_TYPE_ARRAY, "s");
        a.Str(kAccessible);
        if (o.window == 0 && o.item < 0) a.Str(kApplication);
        if (Has(i, Interface::Component)) a.Str(kComponent);
        if (Has(i, Interface::Text)) a.Str(kText);
        if (Has(i, Interface::Action)) a.Str(kAction);
        if (Has(i, Interface::Selection)) a.Str(kSelection);
        a.Close();
    } else if (Is(m, "GetLocale")) {
        w.Str("C");
    } else {
        return false;
    }
    return true;
}

Object AtspiBridge::ChildAtPoint(Object o, int x, int y) {
    for (const Object& c : m_tree.Children(o)) {
        const display::Rect r = m_tree.Extents(c);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            const Object deeper = ChildAtPoint(c, x, y);
            return deeper.window != 0 ? deeper : c;
        }
    }
    return {};
}

bool AtspiBridge::AnswerComponent(Object o, const char* m, DBusMessage* call, DBusMessage* reply) {
    Writer w(reply);
    Object top = o;
    while (m_tree.Parent(top).window != 0) top = m_tree.Parent(top);
    const display::Rect window = m_tree.Extents(top);
    const display::Rect r = m_tree.Extents(o);
    if (Is(m, "GetExtents")) {
        const display::Rect e = InCoords(r, window, static_cast<unsigned>(ArgInt(call, 0)));
        Writer s(w, DBUS_TYPE_STRUCT, nullptr);
        s.Int(e.left);
        s.Int(e.top);
        s.Int(e.right - e.left);
        s.Int(e.bottom - e.top);
        s.Close();
    } else if (Is(m, "GetPosition")) {
        const display::Rect e = InCoords(r, window, static_cast<unsigned>(ArgInt(call, 0)));
        w.Int(e.left);
        w.Int(e.top);
    } else if (Is(m, "GetSize")) {
        w.Int(r.right - r.left);
        w.Int(r.bottom - r.top);
    } else if (Is(m, "Contains") || Is(m, "GetAccessibleAtPoint")) {
        int x = ArgInt(call, 0), y = ArgInt(call, 1);
        if (ArgInt(call, 2) != 0) {
            x += window.left;
            y += window.top;
        }
        if (Is(m, "Contains")) {
            w.Bool(x >= r.left && x < r.right && y >= r.top && y < r.bottom);
        } else {
            const Object at = ChildAtPoint(o, x, y);
            w.Reference(at.window != 0 ? RefOf(at) : NullRef());
        }
    } else if (Is(m, "GetLayer")) {
        w.UInt(m_tree.Parent(o).window == 0 ? 7u : 3u);  // a window, or a widget in one
    } else if (Is(m, "GetMDIZOrder")) {
        w.Short(0);
    } else if (Is(m, "GrabFocus")) {
        w.Bool(m_tree.Focus(o));
    } else if (Is(m, "GetAlpha")) {
        w.Double(1.0);
    } else {
        return false;
    }
    return true;
}

bool AtspiBridge::AnswerText(Object o, const char* m, DBusMessage* call, DBusMessage* reply) {
    Writer w(reply);
    const std::string text = m_tree.Text(o);
    if (Is(m, "GetText")) {
        w.Str(Slice(text, ArgInt(call, 0), ArgInt(call, 1)));
    } else if (Is(m, "GetCharacterAtOffset")) {
        const std::string c = Slice(text, ArgInt(call, 0), ArgInt(call, 0) + 1);
        std::int32_t cp = 0;
        if (!c.empty()) {
            const auto* b = reinterpret_cast<const unsigned char*>(c.data());
            const std::size_t n = c.size();
            cp = n == 1 ? b[0]
                 : n == 2 ? ((b[0] & 0x1F) << 6) | (b[1] & 0x3F)
                 : n == 3 ? ((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F)
                          : ((b[0] & 0x07) << 18) | ((b[1] & 0x3F) << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F);
        }
        w.Int(cp);
    } else if (Is(m, "GetStringAtOffset") || Is(m, "GetTextAtOffset")) {
        unsigned unit = static_cast<unsigned>(ArgInt(call, 1));
        // The older call counts boundaries: character, word start and end,
        // sentence start and end, line start and end.
        if (Is(m, "GetTextAtOffset")) unit = unit == 0 ? 0 : unit <= 2 ? 1 : 3;
        const auto [s, e] = Unit(text, ArgInt(call, 0), unit);
        w.Str(Slice(text, s, e));
        w.Int(s);
        w.Int(e);
    } else if (Is(m, "GetTextBeforeOffset") || Is(m, "GetTextAfterOffset")) {
        w.Str("");
        w.Int(0);
        w.Int(0);
    } else if (Is(m, "GetNSelections")) {
        int s = 0, e = 0;
        w.Int(m_tree.TextSelection(o, s, e) ? 1 : 0);
    } else if (Is(m, "GetSelection")) {
        int s = 0, e = 0;
        if (ArgInt(call, 0) != 0 || !m_tree.TextSelection(o, s, e)) s = e = 0;
        w.Int(s);
        w.Int(e);
    } else if (Is(m, "SetCaretOffset") || Is(m, "SetSelection") || Is(m, "AddSelection") ||
               Is(m, "RemoveSelection")) {
        w.Bool(false);
    } else if (Is(m, "GetCharacterExtents") || Is(m, "GetRangeExtents")) {
        const display::Rect r = m_tree.Extents(o);
        w.Int(r.left);
        w.Int(r.top);
        w.Int(r.right - r.left);
        w.Int(r.bottom - r.top);
    } else if (Is(m, "GetOffsetAtPoint")) {
        w.Int(-1);
    } else if (Is(m, "GetAttributes") || Is(m, "GetAttributeRun")) {
        w.EmptyStringDict();
        w.Int(0);
        w.Int(Chars(text));
    } else if (Is(m, "GetDefaultAttributes") || Is(m, "GetDefaultAttributeSet")) {
        w.EmptyStringDict();
    } else if (Is(m, "GetAttributeValue")) {
        w.Str("");
    } else {
        return false;
    }
    return true;
}

bool AtspiBridge::AnswerAction(Object o, const char* m, DBusMessage* call, DBusMessage* reply) {
    Writer w(reply);
    const auto actions = m_tree.Actions(o);
    const int i = ArgInt(call, 0);
    const bool valid = i >= 0 && i < static_cast<int>(actions.size());
    if (Is(m, "GetName") || Is(m, "GetLocalizedName")) {
        w.Str(valid ? actions[static_cast<std::size_t>(i)] : "");
    } else if (Is(m, "GetDescription") || Is(m, "GetKeyBinding")) {
        w.Str("");
    } else if (Is(m, "GetActions")) {
        Writer a(w, DBUS_TYPE_ARRAY, "(sss)");
        for (const auto& name : actions) {
            Writer s(a, DBUS_TYPE_STRUCT, nullptr);
            s.Str(name);
            s.Str("");
            s.Str("");
            s.Close();
        }
        a.Close();
    } else if (Is(m, "DoAction")) {
        w.Bool(valid && m_tree.DoAction(o, i));
    } else {
        return false;
    }
    return true;
}

bool AtspiBridge::AnswerSelection(Object o, const char* m, DBusMessage* call, DBusMessage* reply) {
    Writer w(reply);
    const auto selected = m_tree.SelectedChildren(o);
    const int i = ArgInt(call, 0);
    if (Is(m, "GetSelectedChild")) {
        const auto children = m_tree.Children(o);
        const bool valid = i >= 0 && i < static_cast<int>(selected.size()) &&
                           selected[static_cast<std::size_t>(i)] < static_cast<int>(children.size());
        w.Reference(valid ? RefOf(children[static_cast<std::size_t>(selected[static_cast<std::size_t>(i)])])
                          : NullRef());
    } else if (Is(m, "IsChildSelected")) {
        bool is = false;
        for (int s : selected) is = is || s == i;
        w.Bool(is);
    } else if (Is(m, "SelectChild")) {
        w.Bool(m_tree.SelectChild(o, i));
    } else if (Is(m, "DeselectSelectedChild") || Is(m, "DeselectChild") || Is(m, "SelectAll") ||
               Is(m, "ClearSelection")) {
        w.Bool(false);
    } else {
        return false;
    }
    return true;
}

bool AtspiBridge::AnswerProperty(Object o, const char* iface, const char* name, Writer& v) {
    const bool root = o.window == 0 && o.item < 0;
    auto str = [&v](const std::string& s) {
        Writer x(v, DBUS_TYPE_VARIANT, "s");
        x.Str(s);
        x.Close();
    };
    auto num = [&v](int n) {
        Writer x(v, DBUS_TYPE_VARIANT, "i");
        x.Int(n);
        x.Close();
    };
    if (Is(iface, kAccessible)) {
        if (Is(name, "Name")) str(m_tree.Name(o));
        else if (Is(name, "Description") || Is(name, "HelpText") || Is(name, "AccessibleId")) str("");
        else if (Is(name, "Locale")) str("C");
        else if (Is(name, "ChildCount")) num(static_cast<int>(m_tree.Children(o).size()));
        else if (Is(name, "Parent")) {
            Writer x(v, DBUS_TYPE_VARIANT, "(so)");
            x.Reference(root ? m_desktop : RefOf(m_tree.Parent(o)));
            x.Close();
        } else return false;
        return true;
    }
    if (Is(iface, kApplication) && root) {
        if (Is(name, "ToolkitName")) str("Quolt");
        else if (Is(name, "Version")) str("1.0");
        else if (Is(name, "AtspiVersion")) str("2.1");
        else if (Is(name, "Id")) num(m_id);
        else return false;
        return true;
    }
    const std::uint32_t interfaces = m_tree.Interfaces(o);
    if (Is(iface, kText) && Has(interfaces, Interface::Text)) {
        if (Is(name, "CharacterCount")) num(Chars(m_tree.Text(o)));
        else if (Is(name, "CaretOffset")) num(m_tree.Caret(o));
        else return false;
        return true;
    }
    if (Is(iface, kAction) && Has(interfaces, Interface::Action) && Is(name, "NActions")) {
        num(static_cast<int>(m_tree.Actions(o).size()));
        return true;
    }
    if (Is(iface, kSelection) && Has(interfaces, Interface::Selection) && Is(name, "NSelectedChildren")) {
        num(static_cast<int>(m_tree.SelectedChildren(o).size()));
        return true;
    }
    return false;
}

bool AtspiBridge::AnswerProperties(Object o, const char* m, DBusMessage* call, DBusMessage* reply) {
    Writer w(reply);
    if (Is(m, "Get")) return AnswerProperty(o, ArgString(call, 0), ArgString(call, 1), w);
    if (Is(m, "Set")) {
        // The registry names us with our Id.
        if (Is(ArgString(call, 0), kApplication) && Is(ArgString(call, 1), "Id")) {
            DBusMessageIter it, v;
            dbus_message_iter_init(call, &it);
            dbus_message_iter_next(&it);
            dbus_message_iter_next(&it);
            if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
                dbus_message_iter_recurse(&it, &v);
                if (dbus_message_iter_get_arg_type(&v) == DBUS_TYPE_INT32) dbus_message_iter_get_basic(&v, &m_id);
            }
            return true;
        }
        return false;
    }
    if (Is(m, "GetAll")) {
        const char* iface = ArgString(call, 0);
        static const char* const kNames[] = {"Name", "Description", "Parent", "ChildCount", "Locale",
                                             "ToolkitName", "Version", "AtspiVersion", "Id", "CharacterCount",
                                             "CaretOffset", "NActions", "NSelectedChildren"};
        Writer a(w, DBUS_TYPE_ARRAY, "{sv}");
        for (const char* name : kNames) {
            // Only the names the interface has: a probe into a scratch message.
            DBusMessage* probe = dbus_message_new_method_return(call);
            Writer pw(probe);
            const bool has = AnswerProperty(o, iface, name, pw);
            dbus_message_unref(probe);
            if (!has) continue;
            Writer e(a, DBUS_TYPE_DICT_ENTRY, nullptr);
            e.Str(name);
            AnswerProperty(o, iface, name, e);
            e.Close();
        }
        a.Close();
        return true;
    }
    return false;
}

}  // namespace ui::access::atspi
