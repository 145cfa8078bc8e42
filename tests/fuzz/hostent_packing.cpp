// Packing an answer as a hostent into buffers of every size and alignment,
// between guard bytes: a buffer too small is left untouched and the size
// reported is exact; one that fits holds an entry whose every pointer, string
// and address lies inside it and reads back as the answer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "net/winsock/host_answer.h"
#include "net/winsock/winsock.h"
#include "tests/fuzz/report.h"

namespace {

constexpr std::size_t kGuard = 32;
constexpr char kGuardByte = '\xA5';

using fuzz_report::Check;

// A resolver's strings are C strings: no NUL inside.
std::string CString(FuzzedDataProvider& in, std::size_t maxLength) {
    std::string s = in.ConsumeRandomLengthString(maxLength);
    std::erase(s, '\0');
    return s;
}

wsock::HostAnswer MakeAnswer(FuzzedDataProvider& in) {
    wsock::HostAnswer a;
    a.name = CString(in, 300);
    a.aliases.resize(in.ConsumeIntegralInRange<std::size_t>(0, 40));
    for (auto& alias : a.aliases) alias = CString(in, 100);
    a.addrtype = in.ConsumeBool() ? 2 : in.ConsumeIntegral<short>();
    a.length = in.PickValueInArray<short>({4, 4, 16, 0, 1, 3, 5, 7});
    a.addresses.resize(in.ConsumeIntegralInRange<std::size_t>(0, 40));
    for (auto& addr : a.addresses) {
        addr = in.ConsumeBytesAsString(static_cast<std::size_t>(a.length));
        addr.resize(static_cast<std::size_t>(a.length), '\0');
    }
    return a;
}

template <typename T>
T Read(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The packed entry read back through its own pointers, each checked to lie
// inside [buf, buf + size) before it is followed.
void CheckEntry(const wsock::HostAnswer& a, const char* buf, std::size_t size) {
    auto inside = [&](const char* p, std::size_t n) { return p >= buf && n <= size && p <= buf + size - n; };
    auto string = [&](const char* p) {
        Check(inside(p, 1), "a string starts outside the buffer");
        const void* nul = std::memchr(p, '\0', static_cast<std::size_t>(buf + size - p));
        Check(nul != nullptr, "a string runs past the buffer");
        return std::string(p);
    };
    const auto h = Read<wsock::hostent>(buf);
    Check(string(h.h_name) == a.name, "official name differs");
    Check(h.h_addrtype == a.addrtype && h.h_length == a.length, "address type or length differs");

    const char* aliases = reinterpret_cast<const char*>(h.h_aliases);
    for (std::size_t i = 0;; ++i) {
        Check(inside(aliases + i * sizeof(char*), sizeof(char*)), "alias list runs past the buffer");
        const char* alias = Read<const char*>(aliases + i * sizeof(char*));
        if (i == a.aliases.size()) {
            Check(alias == nullptr, "alias list not ended by a null pointer");
            break;
        }
        Check(alias != nullptr && string(alias) == a.aliases[i], "alias differs");
    }
    const char* addrs = reinterpret_cast<const char*>(h.h_addr_list);
    const auto length = static_cast<std::size_t>(a.length);
    for (std::size_t i = 0;; ++i) {
        Check(inside(addrs + i * sizeof(char*), sizeof(char*)), "address list runs past the buffer");
        const char* addr = Read<const char*>(addrs + i * sizeof(char*));
        if (i == a.addresses.size()) {
            Check(addr == nullptr, "address list not ended by a null pointer");
            break;
        }
        Check(addr != nullptr && inside(addr, length), "address outside the buffer");
        Check(std::memcmp(addr, a.addresses[i].data(), length) == 0, "address differs");
    }
    // In a buffer aligned as the program's is, the caller may index the
    // lists and read each address as a 4-byte value directly.
    if (reinterpret_cast<std::uintptr_t>(buf) % alignof(char*) == 0) {
        Check(reinterpret_cast<std::uintptr_t>(aliases) % alignof(char*) == 0, "alias list misaligned");
        Check(reinterpret_cast<std::uintptr_t>(addrs) % alignof(char*) == 0, "address list misaligned");
        for (std::size_t i = 0; i < a.addresses.size(); ++i)
            Check(reinterpret_cast<std::uintptr_t>(Read<const char*>(addrs + i * sizeof(char*))) % 4 == 0,
                  "address misaligned");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t offset = in.ConsumeIntegralInRange<std::size_t>(0, alignof(std::max_align_t) - 1);
    const int fit = in.ConsumeIntegralInRange(0, 3);
    const auto slack = in.ConsumeIntegralInRange<std::size_t>(0, 64);
    const wsock::HostAnswer a = MakeAnswer(in);

    const std::size_t needed = wsock::PackedHostentSize(a);
    Check(needed >= sizeof(wsock::hostent), "size needed smaller than the entry itself");
    // Exactly the size, one byte short, far short, or with room to spare.
    std::size_t length = needed;
    if (fit == 1) length = needed - 1;
    else if (fit == 2) length = slack < needed ? slack : 0;
    else if (fit == 3) length = needed + slack;

    fuzz_report::Step() = "packing " + std::to_string(a.aliases.size()) + " aliases and " +
                          std::to_string(a.addresses.size()) + " addresses of " + std::to_string(a.length) +
                          " bytes, needing " + std::to_string(needed) + ", into " + std::to_string(length) +
                          " bytes at offset " + std::to_string(offset);
    // operator new's storage is aligned for any type, so offset alone sets
    // the buffer's alignment.
    std::vector<char> storage(kGuard + offset + length + kGuard, kGuardByte);
    char* buf = storage.data() + kGuard + offset;
    const bool packed = wsock::PackHostent(a, buf, length);
    // The exact size is checked by the buffers of exactly that size.
    const std::size_t mayWrite = packed ? length : 0;
    for (std::size_t i = 0; i < storage.size(); ++i)
        if (storage.data() + i < buf || storage.data() + i >= buf + mayWrite)
            Check(storage[i] == kGuardByte, packed ? "wrote outside the buffer" : "wrote into a buffer too small");
    Check(packed == (length >= needed), packed ? "packed into a buffer too small" : "refused a buffer that fits");
    if (packed) CheckEntry(a, buf, length);
    return 0;
}
