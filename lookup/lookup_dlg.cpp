#include "lookup/lookup_dlg.h"

#include <cstring>
#include <string>

#include "app/lookup_app.h"
#include "lookup/trim_whitespace.h"
#include "net/winsock_error_text.h"
#include "res/resource.h"

using namespace ui;

const afx::MessageMapEntry CLookupDlg::messageEntries[4] = {
    afx::OnMessage(WM_PAINT, &CLookupDlg::OnPaint),
    afx::OnMessageResult(WM_QUERYDRAGICON, &CLookupDlg::OnQueryDragIcon),
    afx::OnNotify(EN_CHANGE, IDC_NAME, &CLookupDlg::OnChangeName),
    afx::OnMessageParams(WM_LOOKUP_DONE, &CLookupDlg::OnLookupDone),
};

const afx::MessageMap CLookupDlg::messageMap{&afx::CDialog::messageMap, messageEntries, 4};

const afx::MessageMap* CLookupDlg::GetMessageMap() const { return &messageMap; }

CLookupDlg::CLookupDlg(afx::CWnd* parent)
    : afx::CDialog(IDD_LOOKUP, parent), m_queryingDlg(nullptr), m_resultBuf{}, m_szName{}, m_bResultsShown(0),
      m_hIcon(afx::AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

BOOL CLookupDlg::OnInitDialog() {
    m_bResultsShown = 1;
    afx::CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    CenterWindow();
    if (afx::CMenu* menu = GetSystemMenu(FALSE)) {
        menu->EnableMenuItem(SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
        menu->EnableMenuItem(SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    }
    // The first word of the command line, cut at the first space only, is
    // looked up as soon as the dialog's loop runs.
    const std::string commandLine = afx::AfxGetApp()->m_lpCmdLine;
    const std::string seed = commandLine.substr(0, commandLine.find(' '));
    if (!seed.empty()) {
        SetDlgItemText(IDC_NAME, seed.c_str());
        PostMessage(WM_COMMAND, IDOK, 0);
    }
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDC_NAME)->m_hWnd), 1);
    return FALSE;
}

void CLookupDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    afx::CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HICON CLookupDlg::OnQueryDragIcon() { return m_hIcon; }

void CLookupDlg::OnOK() {
    ClearResults();
    GetDlgItemText(IDC_NAME, m_szName, 100);
    TrimWhitespace(m_szName);
    SetDlgItemText(IDC_NAME, m_szName);

    // Kept in this frame until the request has ended.
    const wsock::u_long address = wsock::inet_addr(m_szName);
    wsock::HANDLE handle;
    if (address == wsock::INADDR_NONE)
        handle = wsock::WSAAsyncGetHostByName(m_hWnd, WM_LOOKUP_DONE, m_szName, m_resultBuf, wsock::MAXGETHOSTSTRUCT);
    else
        handle = wsock::WSAAsyncGetHostByAddr(m_hWnd, WM_LOOKUP_DONE, reinterpret_cast<const char*>(&address), 4,
                                              wsock::AF_INET, m_resultBuf, wsock::MAXGETHOSTSTRUCT);
    auto* app = static_cast<CLookupApp*>(afx::AfxGetApp());
    app->m_hLookupTask = handle;
    if (handle == nullptr) {
        MessageBox(GetWinSockErrorText(wsock::WSAGetLastError()), "Quolt", MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    m_queryingDlg.DoModal();
    // A quit request can end the wait with the request still outstanding;
    // it must not write into this dialog's buffer after the dialog is gone.
    // After an answer or a cancel this fails quietly.
    wsock::WSACancelAsyncRequest(handle);

    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDC_NAME)->m_hWnd), 1);
    m_bResultsShown = 1;
}

LRESULT CLookupDlg::OnLookupDone(WPARAM, LPARAM lParam) {
    const int error = static_cast<int>(wsock::WSAGETASYNCERROR(lParam));
    m_queryingDlg.EndDialog(0);
    if (error != 0) {
        MessageBox(GetWinSockErrorText(error), "Quolt", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    const auto* entry = reinterpret_cast<const wsock::hostent*>(m_resultBuf);
    SetDlgItemText(IDC_OFFICIAL_NAME, entry->h_name);
    for (char** a = entry->h_addr_list; *a != nullptr; ++a) {
        wsock::in_addr in;
        std::memcpy(&in.s_addr, *a, 4);
        SendDlgItemMessage(IDC_ADDRESSES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wsock::inet_ntoa(in)));
    }
    for (char** alias = entry->h_aliases; *alias != nullptr; ++alias)
        SendDlgItemMessage(IDC_ALIASES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*alias));
    return 0;
}

void CLookupDlg::OnChangeName() {
    if (m_bResultsShown != 0) ClearResults();
}

void CLookupDlg::ClearResults() {
    SetDlgItemText(IDC_OFFICIAL_NAME, "");
    SendDlgItemMessage(IDC_ADDRESSES, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(IDC_ALIASES, LB_RESETCONTENT, 0, 0);
    m_bResultsShown = 0;
}
