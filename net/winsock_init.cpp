#include "net/winsock_init.h"

#include "app/ui/user/dialog.h"
#include "net/winsock_error_text.h"

namespace {

void ReportFailure(const char* text) {
    // Nothing is on screen at start-up or shut-down: the box has no owner.
    ui::MessageBoxA(nullptr, text, "Quolt", ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

}  // namespace

CWinSockInit::CWinSockInit(int major, int minor) : m_bStarted(0), m_nMajor(major), m_nMinor(minor), m_wsaData{} {}

CWinSockInit::~CWinSockInit() { Cleanup(); }

int CWinSockInit::Startup() {
    if (m_bStarted == 0) {
        const wsock::WORD version = wsock::MAKEWORD(static_cast<unsigned>(m_nMajor) & 0xFF,
                                                    static_cast<unsigned>(m_nMinor) & 0xFF);
        const int result = wsock::WSAStartup(version, &m_wsaData);
        if (result != 0) {
            ReportFailure(GetWinSockErrorText(result));
            return 0;
        }
    }
    m_bStarted = 1;
    // Only 1.1 will do, whatever was asked for.
    if (wsock::LOBYTE(m_wsaData.wVersion) == 1 && wsock::HIBYTE(m_wsaData.wVersion) == 1) return 1;
    ReportFailure("Requested WinSock version not supported!");
    return 0;
}

void CWinSockInit::Cleanup() {
    if (m_bStarted != 1) return;
    if (wsock::WSACleanup() == wsock::SOCKET_ERROR) {
        ReportFailure(GetWinSockErrorText(wsock::WSAGetLastError()));
        return;
    }
    m_bStarted = 0;
}
