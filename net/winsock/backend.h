// What stands behind the sockets interface: the system resolver in the shipped
// program, a scripted one in tests. Calls come from worker threads.
#pragma once

#include <functional>
#include <string>

#include "net/winsock/host_answer.h"
#include "net/winsock/winsock.h"

namespace wsock {

class Backend {
public:
    virtual ~Backend() = default;
    // Returns 0 and fills data, or the error number the start-up fails with.
    virtual int Startup(WORD requested, WSADATA& data) = 0;
    // Returns 0, or the error number the clean-up fails with.
    virtual int Cleanup() = 0;
    // May block for as long as the name service takes.
    virtual HostAnswer ByName(const std::string& name) = 0;
    virtual HostAnswer ByAddr(const std::string& address, int type) = 0;
    // This machine's own name, which an empty name asks for; "" when the
    // system cannot tell it.
    virtual std::string HostName() = 0;
};

// The system resolver: NSS through gethostbyname_r and gethostbyaddr_r.
Backend& SystemBackend();

// Tests swap the backend in; nullptr restores the system resolver.
void SetBackend(Backend* backend);

// How a completion reaches a window; the user-interface layer wires in its
// PostMessage. Returns false when the message could not be posted.
using MessagePoster = std::function<bool(HWND, UINT, WPARAM, LPARAM)>;
void SetMessagePoster(MessagePoster poster);

}  // namespace wsock
