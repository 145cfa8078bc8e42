// Message maps: constant tables of (message, control, notification, member
// handler) walked by one generic dispatch, each chained to its base's table.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "app/ui/user/message.h"

namespace afx {

using ui::LPARAM;
using ui::LRESULT;
using ui::UINT;
using ui::WPARAM;

struct MessageMap;

// The base of everything that has a message map.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual const MessageMap* GetMessageMap() const;
    // Runs the command handler for id and code; false when none exists.
    virtual bool OnCmdMsg(UINT id, UINT code);

protected:
    static const MessageMap messageMap;
};

using AFX_PMSG = void (CCmdTarget::*)();

// A member handler of any signature, kept as the bytes of its pointer.
struct HandlerBytes {
    alignas(AFX_PMSG) unsigned char bytes[sizeof(AFX_PMSG)];
};

template <class Fn>
HandlerBytes Store(Fn fn) {
    static_assert(sizeof(Fn) == sizeof(AFX_PMSG));
    HandlerBytes h;
    std::memcpy(h.bytes, &fn, sizeof fn);
    return h;
}

template <class Fn>
Fn Load(const HandlerBytes& h) {
    Fn fn;
    std::memcpy(&fn, h.bytes, sizeof fn);
    return fn;
}

// Calls a handler of one signature: each entry carries the invoker that
// matches the handler it was built from.
using Invoker = LRESULT (*)(CCmdTarget*, const HandlerBytes&, WPARAM, LPARAM);

struct MessageMapEntry {
    UINT message;  // WM_COMMAND for commands and control notifications
    UINT code;     // notification code for WM_COMMAND
    UINT id;       // control or command identifier for WM_COMMAND
    Invoker invoke;
    HandlerBytes handler;
};

struct MessageMap {
    const MessageMap* base;
    const MessageMapEntry* entries;
    std::size_t count;
};

namespace detail {

inline LRESULT InvokeVoid(CCmdTarget* t, const HandlerBytes& h, WPARAM, LPARAM) {
    (t->*Load<AFX_PMSG>(h))();
    return 0;
}

template <class R>
LRESULT InvokeResult(CCmdTarget* t, const HandlerBytes& h, WPARAM, LPARAM) {
    const R r = (t->*Load<R (CCmdTarget::*)()>(h))();
    if constexpr (std::is_pointer_v<R>) return reinterpret_cast<LRESULT>(r);
    else return static_cast<LRESULT>(r);
}

inline LRESULT InvokeParams(CCmdTarget* t, const HandlerBytes& h, WPARAM w, LPARAM l) {
    return (t->*Load<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(h))(w, l);
}

}  // namespace detail

template <class T>
MessageMapEntry OnMessage(UINT message, void (T::*fn)()) {
    return {message, 0, 0, detail::InvokeVoid, Store(static_cast<AFX_PMSG>(fn))};
}
template <class T, class R>
MessageMapEntry OnMessageResult(UINT message, R (T::*fn)()) {
    return {message, 0, 0, detail::InvokeResult<R>, Store(static_cast<R (CCmdTarget::*)()>(fn))};
}
template <class T>
MessageMapEntry OnMessageParams(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    return {message, 0, 0, detail::InvokeParams, Store(static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(fn))};
}
template <class T>
MessageMapEntry OnCommand(UINT id, void (T::*fn)()) {
    return {ui::WM_COMMAND, 0, id, detail::InvokeVoid, Store(static_cast<AFX_PMSG>(fn))};
}
template <class T>
MessageMapEntry OnNotify(UINT code, UINT id, void (T::*fn)()) {
    return {ui::WM_COMMAND, code, id, detail::InvokeVoid, Store(static_cast<AFX_PMSG>(fn))};
}

// Finds the handler for a message, or for a command with its id and code.
const MessageMapEntry* FindEntry(const MessageMap* map, UINT message, UINT code, UINT id);

// Calls an entry's handler on target.
LRESULT CallEntry(CCmdTarget* target, const MessageMapEntry& entry, WPARAM wParam, LPARAM lParam);

}  // namespace afx
