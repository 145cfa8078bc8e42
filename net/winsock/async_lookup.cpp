#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "net/winsock/host_answer.h"
#include "net/winsock/layer_state.h"
#include "net/winsock/lookup_workers.h"

namespace wsock {

namespace {

struct Request {
    HWND window;
    UINT message;
    char* buffer;
    int length;
};

// Guarded by detail::State().mutex, like the rest of the layer.
struct Requests {
    std::uintptr_t lastIssued = 0;
    std::unordered_map<std::uintptr_t, Request> outstanding;
};

Requests& TheRequests() {
    static Requests* requests = new Requests;
    return *requests;
}

HANDLE ToHandle(std::uintptr_t id) { return reinterpret_cast<HANDLE>(id); }

// Runs on the worker once the backend has answered.
void Complete(std::uintptr_t id, const HostAnswer& answer) {
    auto& state = detail::State();
    std::lock_guard lock(state.mutex);
    auto& requests = TheRequests();
    const auto it = requests.outstanding.find(id);
    if (it == requests.outstanding.end()) return;  // cancelled: discard the answer
    const Request request = it->second;
    requests.outstanding.erase(it);

    unsigned error = static_cast<unsigned>(answer.error);
    std::size_t needed = 0;
    if (error == 0) {
        needed = PackedHostentSize(answer);
        if (request.length < 0 ||
            !PackHostent(answer, request.buffer, static_cast<std::size_t>(request.length)))
            error = WSAENOBUFS;
    }
    if (state.poster) {
        const unsigned reported = static_cast<unsigned>(std::min<std::size_t>(needed, 0xFFFF));
        state.poster(request.window, request.message, static_cast<WPARAM>(id),
                     WSAMAKEASYNCREPLY(reported, error));
    }
}

HANDLE StartLookup(HWND window, UINT message, char* buf, int buflen,
                   std::function<HostAnswer(Backend&)> lookup) {
    auto& state = detail::State();
    std::uintptr_t id;
    Backend* backend;
    {
        std::lock_guard lock(state.mutex);
        if (state.registrations == 0) {
            WSASetLastError(WSANOTINITIALISED);
            return nullptr;
        }
        auto& requests = TheRequests();
        id = ++requests.lastIssued;
        backend = &detail::CurrentBackend(state);
        requests.outstanding.emplace(id, Request{window, message, buf, buflen});
    }
    const bool started = detail::RunOnWorker(
        [backend, lookup = std::move(lookup)] { return lookup(*backend); },
        [id](const HostAnswer& answer) { Complete(id, answer); });
    if (!started) {
        std::lock_guard lock(state.mutex);
        TheRequests().outstanding.erase(id);
        // The sockets interface's word for a request that cannot be
        // scheduled now for want of resources.
        WSASetLastError(WSAEWOULDBLOCK);
        return nullptr;
    }
    return ToHandle(id);
}

}  // namespace

namespace detail {

void AbandonAllRequestsLocked(LayerState&) { TheRequests().outstanding.clear(); }

}  // namespace detail

HANDLE WSAAsyncGetHostByName(HWND hWnd, UINT wMsg, const char* name, char* buf, int buflen) {
    if (name == nullptr || buf == nullptr) {
        WSASetLastError(WSAEFAULT);
        return nullptr;
    }
    // As on the platform, the empty name asks for this machine itself.
    return StartLookup(hWnd, wMsg, buf, buflen,
                       [query = std::string(name)](Backend& b) { return b.ByName(query.empty() ? b.HostName() : query); });
}

HANDLE WSAAsyncGetHostByAddr(HWND hWnd, UINT wMsg, const char* addr, int len, int type, char* buf,
                             int buflen) {
    if (addr == nullptr || buf == nullptr) {
        WSASetLastError(WSAEFAULT);
        return nullptr;
    }
    if (type != AF_INET) {
        WSASetLastError(WSAEAFNOSUPPORT);
        return nullptr;
    }
    if (len != 4) {
        WSASetLastError(WSAEINVAL);
        return nullptr;
    }
    return StartLookup(hWnd, wMsg, buf, buflen, [query = std::string(addr, 4), type](Backend& b) {
        return b.ByAddr(query, type);
    });
}

int WSACancelAsyncRequest(HANDLE hAsyncTaskHandle) {
    const auto id = reinterpret_cast<std::uintptr_t>(hAsyncTaskHandle);
    auto& state = detail::State();
    std::lock_guard lock(state.mutex);
    auto& requests = TheRequests();
    if (requests.outstanding.erase(id) == 1) {
        detail::ReplaceAbandonedWorker();
        return 0;
    }
    // Handles are issued in order and never reused, so a known handle that is
    // no longer outstanding has ended.
    WSASetLastError(id != 0 && id <= requests.lastIssued ? WSAEALREADY : WSAEINVAL);
    return SOCKET_ERROR;
}

}  // namespace wsock
