// The system's own resolver: whatever nsswitch.conf names (hosts file, DNS).
// The layer's header comes first: the host headers define AF_INET and
// INADDR_NONE as macros, which would break its declarations.
#include "net/winsock/backend.h"
#include "net/winsock/resolver_buffers.h"

#include <dlfcn.h>
#include <idn2.h>
#include <netdb.h>
#include <limits.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace wsock {

namespace {

constexpr std::size_t kLargestBuffer = 1 << 20;

int MapResolverError(int herr) {
    switch (herr) {
    case HOST_NOT_FOUND: return WSAHOST_NOT_FOUND;
    case TRY_AGAIN: return WSATRY_AGAIN;
    case NO_DATA: return WSANO_DATA;
    case NO_RECOVERY:
    default: return WSANO_RECOVERY;
    }
}

HostAnswer FromHostent(const ::hostent& h) {
    HostAnswer a;
    a.name = h.h_name != nullptr ? h.h_name : "";
    a.addrtype = static_cast<short>(h.h_addrtype);  // the host's AF_INET is 2 as well
    a.length = static_cast<short>(h.h_length);
    for (char** p = h.h_aliases; p != nullptr && *p != nullptr; ++p) a.aliases.emplace_back(*p);
    for (char** p = h.h_addr_list; p != nullptr && *p != nullptr; ++p)
        a.addresses.emplace_back(*p, static_cast<std::size_t>(h.h_length));
    return a;
}

// Calls a reentrant lookup, growing its private buffer while it is too small
// (the C library reads each hosts-file line whole into it, so one long line
// anywhere fails every lookup until the buffer holds it). The buffer goes
// back to `buffers` as it has grown, for the next lookups.
template <typename Call>
HostAnswer Resolve(ResolverBuffers& buffers, Call call) {
    std::vector<char> scratch = buffers.Take();
    HostAnswer answer;
    for (;;) {
        ::hostent entry{};
        ::hostent* result = nullptr;
        int herr = 0;
        const int rc = call(&entry, scratch.data(), scratch.size(), &result, &herr);
        if (rc == ERANGE && scratch.size() < kLargestBuffer) {
            scratch = std::vector<char>(scratch.size() * 2);
            continue;
        }
        if (rc == 0 && result != nullptr) answer = FromHostent(*result);
        else answer.error = rc == 0 && herr == 0 ? WSAHOST_NOT_FOUND : MapResolverError(herr);
        break;
    }
    buffers.Give(std::move(scratch));
    return answer;
}

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// libidn2 is loaded on the first name that needs it, so start-up does not
// pay for mapping it and its Unicode tables.
struct Idn2 {
    decltype(&idn2_to_ascii_8z) toAscii = nullptr;
    decltype(&idn2_free) free = nullptr;
};

const Idn2& LoadIdn2() {
    static const Idn2 idn2 = [] {
        Idn2 f;
        if (void* lib = dlopen("libidn2.so.0", RTLD_NOW | RTLD_LOCAL)) {
            f.toAscii = reinterpret_cast<decltype(f.toAscii)>(dlsym(lib, "idn2_to_ascii_8z"));
            f.free = reinterpret_cast<decltype(f.free)>(dlsym(lib, "idn2_free"));
        }
        return f;
    }();
    return idn2;
}

// The name the resolver is asked for: the IDNA 2008 form of a name with
// letters beyond ASCII, as getaddrinfo does with AI_IDN; else the name itself.
std::string DnsForm(const std::string& name) {
    if (IsAscii(name)) return name;
    const Idn2& idn2 = LoadIdn2();
    char* ascii = nullptr;
    if (idn2.toAscii == nullptr || idn2.free == nullptr ||
        idn2.toAscii(name.c_str(), &ascii, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL) != IDN2_OK)
        return name;
    std::string out(ascii);
    idn2.free(ascii);
    return out;
}

class SystemResolver final : public Backend {
public:
    int Startup(WORD requested, WSADATA& data) override {
        // Only version 1.1 is implemented; a request below it cannot be met.
        if (LOBYTE(requested) < 1 || (LOBYTE(requested) == 1 && HIBYTE(requested) < 1))
            return WSAVERNOTSUPPORTED;
        std::memset(&data, 0, sizeof data);
        data.wVersion = MAKEWORD(1, 1);
        data.wHighVersion = MAKEWORD(1, 1);
        std::strcpy(data.szDescription, "Quolt sockets layer over the system resolver");
        std::strcpy(data.szSystemStatus, "Running");
        data.iMaxSockets = 0;
        data.iMaxUdpDg = 0;
        return 0;
    }

    int Cleanup() override { return 0; }

    HostAnswer ByName(const std::string& name) override {
        const std::string query = DnsForm(name);
        return Resolve(m_buffers, [&](::hostent* e, char* b, std::size_t n, ::hostent** r, int* h) {
            return ::gethostbyname_r(query.c_str(), e, b, n, r, h);
        });
    }

    HostAnswer ByAddr(const std::string& address, int type) override {
        return Resolve(m_buffers, [&](::hostent* e, char* b, std::size_t n, ::hostent** r, int* h) {
            return ::gethostbyaddr_r(address.data(), static_cast<socklen_t>(address.size()), type,
                                     e, b, n, r, h);
        });
    }

    std::string HostName() override {
        char name[HOST_NAME_MAX + 1] = {};
        // A name as long as the buffer may come without its terminator.
        if (::gethostname(name, sizeof name - 1) != 0) return {};
        return name;
    }

private:
    ResolverBuffers m_buffers;
};

}  // namespace

Backend& SystemBackend() {
    static SystemResolver* resolver = new SystemResolver;
    return *resolver;
}

}  // namespace wsock
