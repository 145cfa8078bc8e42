#include "app/ui/access/atspi/atspi_wire.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ui::access::atspi {

std::uint32_t RoleNumber(Role role) {
    switch (role) {
    case Role::Application: return 75;
    case Role::Frame: return 23;
    case Role::Dialog: return 16;
    case Role::Alert: return 2;
    case Role::PushButton: return 43;
    case Role::Text: return 61;
    case Role::List: return 31;
    case Role::ListItem: return 32;
    case Role::Label: return 29;
    case Role::Panel: return 39;
    case Role::Icon: return 26;
    case Role::Menu: return 33;
    case Role::MenuItem: return 35;
    case Role::Unknown: break;
    }
    return 67;
}

const char* RoleName(Role role) {
    switch (role) {
    case Role::Application: return "application";
    case Role::Frame: return "frame";
    case Role::Dialog: return "dialog";
    case Role::Alert: return "alert";
    case Role::PushButton: return "push button";
    case Role::Text: return "text";
    case Role::List: return "list";
    case Role::ListItem: return "list item";
    case Role::Label: return "label";
    case Role::Panel: return "panel";
    case Role::Icon: return "icon";
    case Role::Menu: return "menu";
    case Role::MenuItem: return "menu item";
    case Role::Unknown: break;
    }
    return "unknown";
}

void StateWords(std::uint32_t s, std::uint32_t words[2]) {
    words[0] = words[1] = 0;
    auto set = [words](int n) { words[n / 32] |= 1u << (n % 32); };
    if (s & kActive) set(1);
    if (s & kEnabled) {
        set(8);   // enabled
        set(24);  // sensitive
    }
    if (s & kFocusable) set(11);
    if (s & kFocused) set(12);
    if (s & kSelectable) set(22);
    if (s & kSelected) set(23);
    if (s & kEditable) set(7);
    if (s & kReadOnly) set(43);
    if (s & kModal) set(16);
    if (s & kShowing) set(25);
    if (s & kVisible) set(30);
    if (s & kSingleLine) set(26);
    if (s & kDefault) set(39);
}

std::string PathOf(Object o) {
    if (o.window == 0) return kRootPath;
    char buf[96];
    if (o.item < 0) std::snprintf(buf, sizeof buf, "%sw%llx", kObjectPrefix, static_cast<unsigned long long>(o.window));
    else
        std::snprintf(buf, sizeof buf, "%sw%llx_%d", kObjectPrefix, static_cast<unsigned long long>(o.window), o.item);
    return buf;
}

bool ObjectAt(const char* path, Object& o) {
    if (path == nullptr) return false;
    if (std::strcmp(path, kRootPath) == 0) {
        o = {};
        return true;
    }
    const std::size_t n = std::strlen(kObjectPrefix);
    if (std::strncmp(path, kObjectPrefix, n) != 0 || path[n] != 'w') return false;
    char* end = nullptr;
    const unsigned long long window = std::strtoull(path + n + 1, &end, 16);
    if (end == path + n + 1 || window == 0) return false;
    o = {static_cast<std::uintptr_t>(window), -1};
    if (*end == '\0') return true;
    if (*end != '_') return false;
    char* tail = nullptr;
    const long item = std::strtol(end + 1, &tail, 10);
    if (tail == end + 1 || *tail != '\0' || item < 0) return false;
    o.item = static_cast<int>(item);
    return true;
}

Writer::Writer(Writer& outer, int type, const char* signature) : m_outer(&outer) {
    dbus_message_iter_open_container(&outer.m_iter, type, signature, &m_iter);
}

void Writer::Close() {
    if (m_outer != nullptr) dbus_message_iter_close_container(&m_outer->m_iter, &m_iter);
    m_outer = nullptr;
}

void Writer::Str(const std::string& s) {
    const char* c = s.c_str();
    dbus_message_iter_append_basic(&m_iter, DBUS_TYPE_STRING, &c);
}

void Writer::Path(const std::string& p) {
    const char* c = p.c_str();
    dbus_message_iter_append_basic(&m_iter, DBUS_TYPE_OBJECT_PATH, &c);
}

void Writer::Int(std::int32_t v) { dbus_message_iter_append_basic(&m_iter, DBUS_TYPE_INT32, &v); }
void Writer::UInt(std::uint32_t v) { dbus_message_iter_append_basic(&m_iter, DBUS_TYPE_UINT32, &v); }
void Writer::Short(std::int16_t v) { dbus_message_iter_append_basic(&m_iter, DBUS_TYPE_INT16, &v); }
void Writer::Double(double v) { dbus_message_iter_append_basic(&m_iter, DBUS_TYPE_DOUBLE, &v); }

void Writer::Bool(bool v) {
    const dbus_bool_t b = v ? TRUE : FALSE;
    dbus_message_iter_append_basic(&m_iter, DBUS_TYPE_BOOLEAN, &b);
}

void Writer::Reference(const Ref& r) {
    Writer s(*this, DBUS_TYPE_STRUCT, nullptr);
    s.Str(r.bus);
    s.Path(r.path);
    s.Close();
}

void Writer::EmptyDict() {
    Writer d(*this, DBUS_TYPE_ARRAY, "{sv}");
    d.Close();
}

void Writer::EmptyStringDict() {
    Writer d(*this, DBUS_TYPE_ARRAY, "{ss}");
    d.Close();
}

}  // namespace ui::access::atspi
