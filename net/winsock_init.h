#pragma once

#include "net/winsock/winsock.h"

// Registers with the sockets service for version 1.1 and deregisters at the
// end, reporting every failure itself in a message box.
class CWinSockInit {
public:
    CWinSockInit(int major, int minor);
    ~CWinSockInit();
    CWinSockInit(const CWinSockInit&) = delete;
    CWinSockInit& operator=(const CWinSockInit&) = delete;

    // 1 when the service is started and offers exactly version 1.1, else 0.
    int Startup();
    void Cleanup();

private:
    int m_bStarted;
    int m_nMajor;
    int m_nMinor;
    wsock::WSADATA m_wsaData;
};
