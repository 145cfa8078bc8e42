// The layer's tree on the AT-SPI 2 bus, spoken over libdbus directly: the
// bus's socket is one more descriptor in the layer's one wait, and every
// call is answered on the user-interface thread, in Dispatch.
#pragma once

#include <dbus/dbus.h>

#include <string>

#include "app/ui/access/accessible_tree.h"
#include "app/ui/access/atspi/atspi_wire.h"

namespace ui::access::atspi {

// An event's value: an int, a string or a reference.
struct Value {
    enum { Int, String, Reference } kind = Int;
    std::string text;
    Ref ref;
};

class AtspiBridge final : public Bridge {
public:
    // Connected and registered with the desktop's registry, or null.
    static AtspiBridge* Open(Tree& tree, const std::string& address, std::string& whyNot);
    ~AtspiBridge() override;

    int Fd() override;
    void Dispatch() override;

    void Focused(Object o) override;
    void StateChanged(Object o, State state, bool on) override;
    void TextChanged(Object o, const std::string& before, const std::string& after) override;
    void CaretMoved(Object o, int caret) override;
    void SelectionChanged(Object o) override;
    void ChildrenChanged(Object o) override;
    void WindowActivated(Object o, bool active) override;
    void WindowShown(Object o, bool shown) override;
    void NameChanged(Object o) override;

    // Answers one method call (atspi_calls.cpp).
    DBusHandlerResult Answer(DBusMessage* call);

private:
    AtspiBridge(Tree& tree, DBusConnection* bus) : m_tree(tree), m_bus(bus) {}
    bool Embed(std::string& whyNot);
    Ref RefOf(Object o) const;
    Ref NullRef() const { return {m_name, kNullPath}; }
    // A signal of an event interface: detail, two numbers, a value, no
    // properties.
    void SendEvent(Object o, const char* iface, const char* member, const char* detail, int d1, int d2,
                   const Value& value = Value());
    void Send(DBusMessage* m);

    // The calls of each interface (atspi_calls.cpp).
    bool AnswerAccessible(Object o, const char* member, DBusMessage* call, DBusMessage* reply);
    bool AnswerComponent(Object o, const char* member, DBusMessage* call, DBusMessage* reply);
    bool AnswerText(Object o, const char* member, DBusMessage* call, DBusMessage* reply);
    bool AnswerAction(Object o, const char* member, DBusMessage* call, DBusMessage* reply);
    bool AnswerSelection(Object o, const char* member, DBusMessage* call, DBusMessage* reply);
    bool AnswerProperty(Object o, const char* iface, const char* name, Writer& value);
    bool AnswerProperties(Object o, const char* member, DBusMessage* call, DBusMessage* reply);
    Object ChildAtPoint(Object o, int x, int y);

    Tree& m_tree;
    DBusConnection* m_bus;
    std::string m_name;  // ours on the bus
    Ref m_desktop;       // the registry's root, our root's parent
    int m_id = 0;        // what the registry calls us
};

}  // namespace ui::access::atspi
