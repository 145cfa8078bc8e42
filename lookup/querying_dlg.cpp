#include "lookup/querying_dlg.h"

#include "app/lookup_app.h"
#include "net/winsock/winsock.h"
#include "net/winsock_error_text.h"
#include "res/resource.h"

CQueryingDlg::CQueryingDlg(afx::CWnd* parent) : afx::CDialog(IDD_QUERYING, parent) {}

void CQueryingDlg::OnCancel() {
    auto* app = static_cast<CLookupApp*>(afx::AfxGetApp());
    if (wsock::WSACancelAsyncRequest(app->m_hLookupTask) != 0)
        MessageBox(GetWinSockErrorText(wsock::WSAGetLastError()), "Quolt", ui::MB_OK | ui::MB_ICONEXCLAMATION);
    afx::CDialog::OnCancel();
}
