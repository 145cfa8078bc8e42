#include "app/ui/access/atspi/atspi_bridge.h"

#include <cstring>
#include <string_view>

namespace ui::access::atspi {

namespace {

constexpr int kCallTimeoutMs = 2000;
constexpr const char* kObjectEvents = "org.a11y.atspi.Event.Object";
constexpr const char* kWindowEvents = "org.a11y.atspi.Event.Window";
constexpr const char* kFocusEvents = "org.a11y.atspi.Event.Focus";

DBusHandlerResult Filter(DBusConnection*, DBusMessage* m, void* self) {
    if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_METHOD_CALL) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    return static_cast<AtspiBridge*>(self)->Answer(m);
}

// The accessibility bus's address as the session bus's launcher gives it,
// or "" where no launcher is on the session bus. Its presence is asked
// first, so that asking never starts one.
std::string AddressFromSessionBus(std::string& whyNot) {
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* session = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
    if (session == nullptr) {
        whyNot = std::string("no session bus: ") + (err.message != nullptr ? err.message : "");
        dbus_error_free(&err);
        return {};
    }
    dbus_connection_set_exit_on_disconnect(session, FALSE);
    std::string address;
    if (!dbus_bus_name_has_owner(session, "org.a11y.Bus", &err)) {
        whyNot = "no accessibility bus on the session bus";
    } else if (DBusMessage* call =
                   dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")) {
        if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(session, call, kCallTimeoutMs, &err)) {
            const char* a = nullptr;
            if (dbus_message_get_args(reply, &err, DBUS_TYPE_STRING, &a, DBUS_TYPE_INVALID) && a != nullptr)
                address = a;
            dbus_message_unref(reply);
        }
        dbus_message_unref(call);
        if (address.empty()) whyNot = std::string("no accessibility bus address: ") + (err.message ? err.message : "");
    }
    dbus_error_free(&err);
    dbus_connection_close(session);
    dbus_connection_unref(session);
    return address;
}

// The characters of a text, for offsets as the protocol counts them.
int Chars(std::string_view t) {
    int n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

const char* StateName(State s) {
    switch (s) {
    case kActive: return "active";
    case kEnabled: return "enabled";
    case kFocusable: return "focusable";
    case kFocused: return "focused";
    case kSelectable: return "selectable";
    case kSelected: return "selected";
    case kEditable: return "editable";
    case kReadOnly: return "read-only";
    case kModal: return "modal";
    case kShowing: return "showing";
    case kVisible: return "visible";
    case kSingleLine: return "single-line";
    case kDefault: return "is-default";
    }
    return "";
}

}  // namespace

AtspiBridge* AtspiBridge::Open(Tree& tree, const std::string& given, std::string& whyNot) {
    const std::string address = given.empty() ? AddressFromSessionBus(whyNot) : given;
    if (address.empty()) return nullptr;
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &err);
    if (bus == nullptr || !dbus_bus_register(bus, &err)) {
        whyNot = std::string("the accessibility bus does not answer: ") + (err.message != nullptr ? err.message : "");
        dbus_error_free(&err);
        if (bus != nullptr) {
            dbus_connection_close(bus);
            dbus_connection_unref(bus);
        }
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    auto* bridge = new AtspiBridge(tree, bus);
    bridge->m_name = dbus_bus_get_unique_name(bus);
    dbus_connection_add_filter(bus, Filter, bridge, nullptr);
    if (!bridge->Embed(whyNot)) {
        delete bridge;
        return nullptr;
    }
    return bridge;
}

AtspiBridge::~AtspiBridge() {
    dbus_connection_remove_filter(m_bus, Filter, this);
    dbus_connection_close(m_bus);
    dbus_connection_unref(m_bus);
}

bool AtspiBridge::Embed(std::string& whyNot) {
    DBusMessage* call =
        dbus_message_new_method_call("org.a11y.atspi.Registry", kRootPath, "org.a11y.atspi.Socket", "Embed");
    if (call == nullptr) return false;
    {
        Writer w(call);
        w.Reference(RefOf({}));
    }
    DBusError err;
    dbus_error_init(&err);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_bus, call, kCallTimeoutMs, &err);
    dbus_message_unref(call);
    if (reply == nullptr) {
        whyNot = std::string("the registry did not take us: ") + (err.message != nullptr ? err.message : "");
        dbus_error_free(&err);
        return false;
    }
    DBusMessageIter it, ref;
    if (dbus_message_iter_init(reply, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRUCT) {
        dbus_message_iter_recurse(&it, &ref);
        const char* name = nullptr;
        const char* path = nullptr;
        dbus_message_iter_get_basic(&ref, &name);
        dbus_message_iter_next(&ref);
        dbus_message_iter_get_basic(&ref, &path);
        m_desktop = {name != nullptr ? name : "", path != nullptr ? path : kRootPath};
    }
    dbus_message_unref(reply);
    return true;
}

int AtspiBridge::Fd() {
    int fd = -1;
    dbus_connection_get_unix_fd(m_bus, &fd);
    return fd;
}

void AtspiBridge::Dispatch() {
    // Reads what is there without waiting, then answers all of it.
    dbus_connection_read_write(m_bus, 0);
    while (dbus_connection_dispatch(m_bus) == DBUS_DISPATCH_DATA_REMAINS) {
    }
}

Ref AtspiBridge::RefOf(Object o) const {
    if (o.window == 0 && o.item < 0) return {m_name, kRootPath};
    return {m_name, PathOf(o)};
}

void AtspiBridge::Send(DBusMessage* m) {
    if (m == nullptr) return;
    dbus_connection_send(m_bus, m, nullptr);
    dbus_message_unref(m);
    dbus_connection_flush(m_bus);
}

void AtspiBridge::SendEvent(Object o, const char* iface, const char* member, const char* detail, int d1, int d2,
                            const Value& value) {
    DBusMessage* m = dbus_message_new_signal(PathOf(o).c_str(), iface, member);
    if (m == nullptr) return;
    Writer w(m);
    w.Str(detail);
    w.Int(d1);
    w.Int(d2);
    switch (value.kind) {
    case Value::Int: {
        Writer v(w, DBUS_TYPE_VARIANT, "i");
        v.Int(0);
        v.Close();
        break;
    }
    case Value::String: {
        Writer v(w, DBUS_TYPE_VARIANT, "s");
        v.Str(value.text);
        v.Close();
        break;
    }
    case Value::Reference: {
        Writer v(w, DBUS_TYPE_VARIANT, "(so)");
        v.Reference(value.ref);
        v.Close();
        break;
    }
    }
    w.EmptyDict();
    Send(m);
}

void AtspiBridge::Focused(Object o) {
    SendEvent(o, kObjectEvents, "StateChanged", "focused", 1, 0);
    SendEvent(o, kFocusEvents, "Focus", "", 0, 0);
}

void AtspiBridge::StateChanged(Object o, State state, bool on) {
    SendEvent(o, kObjectEvents, "StateChanged", StateName(state), on ? 1 : 0, 0);
}

void AtspiBridge::TextChanged(Object o, const std::string& before, const std::string& after) {
    // Only what differs, between the common start and the common end, each
    // cut at a character's start.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    while (head > 0 && (static_cast<unsigned char>(after[head]) & 0xC0) == 0x80) --head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && (static_cast<unsigned char>(after[after.size() - tail]) & 0xC0) == 0x80) --tail;
    const std::string removed = before.substr(head, before.size() - head - tail);
    const std::string added = after.substr(head, after.size() - head - tail);
    const int at = Chars(std::string_view(after).substr(0, head));
    if (!removed.empty())
        SendEvent(o, kObjectEvents, "TextChanged", "delete", at, Chars(removed), {Value::String, removed, {}});
    if (!added.empty())
        SendEvent(o, kObjectEvents, "TextChanged", "insert", at, Chars(added), {Value::String, added, {}});
}

void AtspiBridge::CaretMoved(Object o, int caret) { SendEvent(o, kObjectEvents, "TextCaretMoved", "", caret, 0); }

void AtspiBridge::SelectionChanged(Object o) { SendEvent(o, kObjectEvents, "SelectionChanged", "", 0, 0); }

void AtspiBridge::ChildrenChanged(Object o) {
    // A list filled or emptied: told as its last child added, or as a
    // removal when it holds none; a reader reads the children again.
    const auto children = m_tree.Children(o);
    if (children.empty()) {
        SendEvent(o, kObjectEvents, "ChildrenChanged", "remove", 0, 0, {Value::Reference, {}, NullRef()});
        return;
    }
    const int last = static_cast<int>(children.size()) - 1;
    SendEvent(o, kObjectEvents, "ChildrenChanged", "add", last, 0,
              {Value::Reference, {}, RefOf(children.back())});
}

void AtspiBridge::WindowActivated(Object o, bool active) {
    SendEvent(o, kObjectEvents, "StateChanged", "active", active ? 1 : 0, 0);
    SendEvent(o, kWindowEvents, active ? "Activate" : "Deactivate", "", 0, 0, {Value::String, m_tree.Name(o), {}});
}

void AtspiBridge::WindowShown(Object o, bool shown) {
    const auto top = m_tree.Children({});
    int index = 0;
    for (std::size_t i = 0; i < top.size(); ++i)
        if (top[i] == o) index = static_cast<int>(i);
    SendEvent({}, kObjectEvents, "ChildrenChanged", shown ? "add" : "remove", index, 0,
              {Value::Reference, {}, RefOf(o)});
    SendEvent(o, kWindowEvents, shown ? "Create" : "Destroy", "", 0, 0, {Value::String, m_tree.Name(o), {}});
    SendEvent(o, kObjectEvents, "StateChanged", "showing", shown ? 1 : 0, 0);
}

void AtspiBridge::NameChanged(Object o) {
    SendEvent(o, kObjectEvents, "PropertyChange", "accessible-name", 0, 0, {Value::String, m_tree.Name(o), {}});
}

}  // namespace ui::access::atspi

// The module's entry, found with dlsym.
extern "C" __attribute__((visibility("default"))) ui::access::Bridge* QuoltOpenAtspiBridge(ui::access::Tree* tree,
                                                                                          const char* address,
                                                                                          char* whyNot,
                                                                                          std::size_t size) {
    std::string why;
    ui::access::Bridge* bridge =
        ui::access::atspi::AtspiBridge::Open(*tree, address != nullptr ? address : "", why);
    if (bridge == nullptr && whyNot != nullptr && size > 0) {
        std::strncpy(whyNot, why.c_str(), size - 1);
        whyNot[size - 1] = '\0';
    }
    return bridge;
}
