#include "app/lookup_app.h"

#include "app/ui/user/window.h"
#include "lookup/lookup_dlg.h"
#include "net/winsock/backend.h"

CLookupApp theApp;

const afx::MessageMapEntry CLookupApp::messageEntries[1] = {
    afx::OnCommand(afx::ID_HELP, &afx::CWinApp::OnHelp),
};

const afx::MessageMap CLookupApp::messageMap{nullptr, messageEntries, 1};

const afx::MessageMap* CLookupApp::GetMessageMap() const { return &messageMap; }

// m_hLookupTask is left alone: the object lives in static storage.
CLookupApp::CLookupApp() : afx::CWinApp(nullptr), m_winsock(1, 1) {}

ui::BOOL CLookupApp::InitInstance() {
    // The sockets layer knows no windows: it is handed the way to post its
    // completions here, for the length of the run.
    wsock::SetMessagePoster([](wsock::HWND w, wsock::UINT m, wsock::WPARAM wp, wsock::LPARAM lp) {
        return ui::PostMessage(w, m, wp, lp) != 0;
    });
    if (!m_winsock.Startup()) return ui::FALSE;
    Enable3dControls();
    CLookupDlg dlg(nullptr);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return ui::FALSE;
}

int CLookupApp::ExitInstance() {
    m_winsock.Cleanup();
    wsock::SetMessagePoster(nullptr);
    return afx::CWinApp::ExitInstance();
}
