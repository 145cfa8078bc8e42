// What the AT-SPI module shares: the protocol's numbers, object paths, and
// writing the protocol's values into a libdbus message.
#pragma once

#include <dbus/dbus.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/access/accessible_tree.h"

namespace ui::access::atspi {

inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";
inline constexpr const char* kCachePath = "/org/a11y/atspi/cache";
inline constexpr const char* kObjectPrefix = "/org/a11y/atspi/accessible/";

inline constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
inline constexpr const char* kApplication = "org.a11y.atspi.Application";
inline constexpr const char* kComponent = "org.a11y.atspi.Component";
inline constexpr const char* kText = "org.a11y.atspi.Text";
inline constexpr const char* kAction = "org.a11y.atspi.Action";
inline constexpr const char* kSelection = "org.a11y.atspi.Selection";
inline constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// The protocol's role and state numbers.
std::uint32_t RoleNumber(Role role);
const char* RoleName(Role role);
void StateWords(std::uint32_t states, std::uint32_t words[2]);

std::string PathOf(Object o);
// False for a path that names no object of ours.
bool ObjectAt(const char* path, Object& o);

// An object's reference on the bus: (bus name, path).
struct Ref {
    std::string bus;
    std::string path;
};

// Appends values to a message, or into a container of one.
class Writer {
public:
    explicit Writer(DBusMessage* m) { dbus_message_iter_init_append(m, &m_iter); }
    Writer(Writer& outer, int type, const char* signature);
    void Close();

    void Str(const std::string& s);
    void Path(const std::string& p);
    void Int(std::int32_t v);
    void UInt(std::uint32_t v);
    void Bool(bool v);
    void Double(double v);
    void Short(std::int16_t v);
    void Reference(const Ref& r);  // (so)
    void EmptyDict();              // a{sv}
    void EmptyStringDict();        // a{ss}

private:
    DBusMessageIter m_iter;
    Writer* m_outer = nullptr;
};

}  // namespace ui::access::atspi
