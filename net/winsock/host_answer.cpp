#include "net/winsock/host_answer.h"

#include <cstring>

#include "net/winsock/winsock.h"

namespace wsock {

namespace {

constexpr std::size_t kPointer = sizeof(char*);

std::size_t AlignUp(std::size_t n, std::size_t a) { return (n + a - 1) / a * a; }

struct Layout {
    std::size_t aliases;    // offset of the alias pointer array
    std::size_t addrList;   // offset of the address pointer array
    std::size_t addrs;      // offset of the address bytes
    std::size_t strings;    // offset of the first string
    std::size_t total;
};

Layout Plan(const HostAnswer& a) {
    Layout l{};
    l.aliases = AlignUp(sizeof(hostent), kPointer);
    l.addrList = l.aliases + (a.aliases.size() + 1) * kPointer;
    l.addrs = l.addrList + (a.addresses.size() + 1) * kPointer;
    std::size_t addrBytes = 0;
    for (const auto& addr : a.addresses) addrBytes += AlignUp(addr.size(), 4);
    l.strings = l.addrs + addrBytes;
    std::size_t strBytes = a.name.size() + 1;
    for (const auto& alias : a.aliases) strBytes += alias.size() + 1;
    l.total = l.strings + strBytes;
    return l;
}

}  // namespace

std::size_t PackedHostentSize(const HostAnswer& answer) { return Plan(answer).total; }

bool PackHostent(const HostAnswer& a, char* buf, std::size_t buflen) {
    const Layout l = Plan(a);
    if (buf == nullptr || l.total > buflen) return false;

    // Pointers are stored with memcpy so that a caller's buffer of any
    // alignment is written without undefined behaviour.
    auto putPointer = [buf](std::size_t offset, std::size_t index, char* value) {
        std::memcpy(buf + offset + index * kPointer, &value, kPointer);
    };
    std::memset(buf + l.addrs, 0, l.strings - l.addrs);
    char* addrOut = buf + l.addrs;
    char* strOut = buf + l.strings;

    auto putString = [&strOut](const std::string& s) {
        char* start = strOut;
        std::memcpy(strOut, s.c_str(), s.size() + 1);
        strOut += s.size() + 1;
        return start;
    };

    hostent h{};
    h.h_addrtype = a.addrtype;
    h.h_length = a.length;
    h.h_aliases = reinterpret_cast<char**>(buf + l.aliases);
    h.h_addr_list = reinterpret_cast<char**>(buf + l.addrList);
    for (std::size_t i = 0; i < a.addresses.size(); ++i) {
        std::memcpy(addrOut, a.addresses[i].data(), a.addresses[i].size());
        putPointer(l.addrList, i, addrOut);
        addrOut += AlignUp(a.addresses[i].size(), 4);
    }
    putPointer(l.addrList, a.addresses.size(), nullptr);
    h.h_name = putString(a.name);
    for (std::size_t i = 0; i < a.aliases.size(); ++i) putPointer(l.aliases, i, putString(a.aliases[i]));
    putPointer(l.aliases, a.aliases.size(), nullptr);
    std::memcpy(buf, &h, sizeof h);
    return true;
}

}  // namespace wsock
