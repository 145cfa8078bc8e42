#pragma once

#include "app/ui/framework/win_app.h"
#include "net/winsock/winsock.h"
#include "net/winsock_init.h"

// The program's one application object: the sockets start-up, the handle of
// the latest lookup, and the run of the lookup dialog.
class CLookupApp : public afx::CWinApp {
public:
    CLookupApp();

    CWinSockInit m_winsock;
    wsock::HANDLE m_hLookupTask;  // zero from static storage until the first Resolve

    ui::BOOL InitInstance() override;
    int ExitInstance() override;

protected:
    const afx::MessageMap* GetMessageMap() const override;
    static const afx::MessageMap messageMap;
    static const afx::MessageMapEntry messageEntries[1];
};

extern CLookupApp theApp;
