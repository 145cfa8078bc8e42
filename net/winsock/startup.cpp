#include <cstdlib>

#include "net/winsock/layer_state.h"
#include "net/winsock/lookup_workers.h"

namespace wsock {

namespace detail {

LayerState& State() {
    static LayerState* state = new LayerState;
    return *state;
}

Backend& CurrentBackend(LayerState& state) {
    return state.backend != nullptr ? *state.backend : SystemBackend();
}

}  // namespace detail

namespace {
thread_local int t_lastError = 0;
}

int WSAGetLastError() { return t_lastError; }
void WSASetLastError(int error) { t_lastError = error; }

void SetBackend(Backend* backend) {
    auto& s = detail::State();
    std::lock_guard lock(s.mutex);
    s.backend = backend;
}

void SetMessagePoster(MessagePoster poster) {
    auto& s = detail::State();
    std::lock_guard lock(s.mutex);
    s.poster = std::move(poster);
}

int WSAStartup(WORD wVersionRequested, WSADATA* lpWSAData) {
    if (lpWSAData == nullptr) return WSAEFAULT;
    auto& s = detail::State();
    std::lock_guard lock(s.mutex);
    const int error = detail::CurrentBackend(s).Startup(wVersionRequested, *lpWSAData);
    if (error != 0) return error;
    if (s.registrations++ == 0) {
        // A process that ends without clean-up must not have a late answer
        // written into memory that is being torn down.
        static const bool once = (std::atexit([] {
                                      auto& st = detail::State();
                                      std::lock_guard atExit(st.mutex);
                                      detail::AbandonAllRequestsLocked(st);
                                  }),
                                  true);
        (void)once;
        detail::StartIdleWorker();
    }
    return 0;
}

int WSACleanup() {
    auto& s = detail::State();
    std::lock_guard lock(s.mutex);
    if (s.registrations == 0) {
        WSASetLastError(WSANOTINITIALISED);
        return SOCKET_ERROR;
    }
    const int error = detail::CurrentBackend(s).Cleanup();
    if (error != 0) {
        WSASetLastError(error);
        return SOCKET_ERROR;
    }
    if (--s.registrations == 0) detail::AbandonAllRequestsLocked(s);
    return 0;
}

}  // namespace wsock
