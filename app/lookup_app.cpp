#include "app/lookup_app.h"

#include "lookup/lookup_dlg.h"

CLookupApp theApp;

const afx::MessageMapEntry CLookupApp::messageEntries[1] = {
    afx::OnCommand(afx::ID_HELP, &afx::CWinApp::OnHelp),
};

const afx::MessageMap CLookupApp::messageMap{nullptr, messageEntries, 1};

const afx::MessageMap* CLookupApp::GetMessageMap() const { return &messageMap; }

// m_hLookupTask is left alone: the object lives in static storage.
CLookupApp::CLookupApp() : afx::CWinApp(nullptr), m_winsock(1, 1) {}

ui::BOOL CLookupApp::InitInstance() {
    if (!m_winsock.Startup()) return ui::FALSE;
    Enable3dControls();
    CLookupDlg dlg(nullptr);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return ui::FALSE;
}

int CLookupApp::ExitInstance() {
    m_winsock.Cleanup();
    return afx::CWinApp::ExitInstance();
}
