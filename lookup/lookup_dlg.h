#pragma once

#include "app/ui/framework/dialog.h"
#include "lookup/querying_dlg.h"
#include "net/winsock/winsock.h"

// Posted by the sockets layer when a lookup ends: first parameter the
// request handle, second the error (high 16 bits) and length needed (low).
constexpr ui::UINT WM_LOOKUP_DONE = ui::WM_USER + 1;

// The program's main window: the query box, Resolve, Exit and the results.
class CLookupDlg : public afx::CDialog {
public:
    explicit CLookupDlg(afx::CWnd* parent = nullptr);

protected:
    ui::BOOL OnInitDialog() override;
    void OnOK() override;

    void OnPaint();
    ui::HICON OnQueryDragIcon();
    void OnChangeName();
    ui::LRESULT OnLookupDone(ui::WPARAM wParam, ui::LPARAM lParam);
    void ClearResults();

    const afx::MessageMap* GetMessageMap() const override;
    static const afx::MessageMap messageMap;
    static const afx::MessageMapEntry messageEntries[4];

private:
    CQueryingDlg m_queryingDlg;
    alignas(wsock::hostent) char m_resultBuf[wsock::MAXGETHOSTSTRUCT];
    char m_szName[200];
    int m_bResultsShown;
    ui::HICON m_hIcon;
};
