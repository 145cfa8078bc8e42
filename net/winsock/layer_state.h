// State of the sockets layer shared by its operations. It is never destroyed:
// workers stuck in the resolver may outlive every other object of the process.
#pragma once

#include <mutex>

#include "net/winsock/backend.h"

namespace wsock::detail {

struct LayerState {
    std::mutex mutex;
    Backend* backend = nullptr;  // nullptr: the system resolver
    MessagePoster poster;
    int registrations = 0;
};

LayerState& State();

// Under State().mutex.
Backend& CurrentBackend(LayerState& state);

// Abandons every outstanding request, under State().mutex: their buffers are
// never written and no completion is posted.
void AbandonAllRequestsLocked(LayerState& state);

}  // namespace wsock::detail
