// CDialog: a modal dialog bound to a template by number.
#pragma once

#include "app/ui/framework/wnd.h"

namespace afx {

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog modally; the result it ended with, or -1.
    virtual LRESULT DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Ends the modal run once the current handler returns; nothing when the
    // dialog is not running.
    void EndDialog(int result);

    UINT TemplateId() const { return m_nIDTemplate; }

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    const MessageMap* GetMessageMap() const override;
    static const MessageMap messageMap;

private:
    static LRESULT AfxDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
};

}  // namespace afx
