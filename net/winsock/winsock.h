// The sockets interface the program calls, version 1.1, in a namespace of its
// own because the host C library declares several of the same names.
#pragma once

#include <cstdint>

struct HWND__;  // opaque window handle; the user-interface layer gives it meaning

namespace wsock {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using u_long = std::uint32_t;
using u_short = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using HWND = ::HWND__*;
using HANDLE = void*;

constexpr int SOCKET_ERROR = -1;
constexpr int AF_INET = 2;
constexpr u_long INADDR_NONE = 0xFFFFFFFFu;
constexpr int MAXGETHOSTSTRUCT = 1024;
constexpr int WSADESCRIPTION_LEN = 256;
constexpr int WSASYS_STATUS_LEN = 128;

constexpr int WSAEINTR = 10004;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAENOBUFS = 10055;
constexpr int WSASYSNOTREADY = 10091;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
};

struct hostent {
    char* h_name;
    char** h_aliases;
    short h_addrtype;
    short h_length;
    char** h_addr_list;
};

struct in_addr {
    u_long s_addr;  // network byte order
};

constexpr WORD MAKEWORD(unsigned low, unsigned high) {
    return static_cast<WORD>((low & 0xFFu) | ((high & 0xFFu) << 8));
}
constexpr unsigned LOBYTE(WORD w) { return w & 0xFFu; }
constexpr unsigned HIBYTE(WORD w) { return (w >> 8) & 0xFFu; }
constexpr unsigned WSAGETASYNCERROR(LPARAM l) { return (static_cast<std::uint32_t>(l) >> 16) & 0xFFFFu; }
constexpr unsigned WSAGETASYNCBUFLEN(LPARAM l) { return static_cast<std::uint32_t>(l) & 0xFFFFu; }
constexpr LPARAM WSAMAKEASYNCREPLY(unsigned buflen, unsigned error) {
    return static_cast<LPARAM>(((error & 0xFFFFu) << 16) | (buflen & 0xFFFFu));
}

int WSAStartup(WORD wVersionRequested, WSADATA* lpWSAData);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

u_long inet_addr(const char* cp);
char* inet_ntoa(in_addr in);

HANDLE WSAAsyncGetHostByName(HWND hWnd, UINT wMsg, const char* name, char* buf, int buflen);
HANDLE WSAAsyncGetHostByAddr(HWND hWnd, UINT wMsg, const char* addr, int len, int type, char* buf,
                             int buflen);
int WSACancelAsyncRequest(HANDLE hAsyncTaskHandle);

}  // namespace wsock
