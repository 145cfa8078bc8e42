#include "app/ui/framework/dialog.h"

#include "app/ui/framework/resources.h"
#include "app/ui/framework/win_app.h"
#include "app/ui/user/dialog.h"

namespace afx {

namespace {

const MessageMapEntry kDialogEntries[] = {
    OnCommand(ui::IDOK, &CDialog::OnOK),        // virtual: the override runs
    OnCommand(ui::IDCANCEL, &CDialog::OnCancel),
};

}  // namespace

const MessageMap CDialog::messageMap{&CWnd::messageMap, kDialogEntries, std::size(kDialogEntries)};

const MessageMap* CDialog::GetMessageMap() const { return &messageMap; }

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

LRESULT CDialog::DoModal() {
    const ui::DialogTemplate* t = AfxFindDialog(static_cast<int>(m_nIDTemplate));
    if (t == nullptr) return -1;
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (owner == nullptr) {
        // Without a parent the owner is the main window's last active pop-up.
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main != this && main->m_hWnd != nullptr) owner = ui::GetLastActivePopup(main->m_hWnd);
    }
    return ui::DialogBoxIndirectParam(*t, owner, &CDialog::AfxDlgProc, reinterpret_cast<LPARAM>(this));
}

LRESULT CDialog::AfxDlgProc(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
    if (msg != ui::WM_INITDIALOG) return 0;  // everything else reaches the CWnd first
    auto* dlg = reinterpret_cast<CDialog*>(lParam);
    dlg->Attach(hwnd);
    return dlg->OnInitDialog();
}

BOOL CDialog::OnInitDialog() { return ui::TRUE; }
void CDialog::OnOK() { EndDialog(ui::IDOK); }
void CDialog::OnCancel() { EndDialog(ui::IDCANCEL); }

void CDialog::EndDialog(int result) {
    if (m_hWnd != nullptr) ui::EndDialog(m_hWnd, result);
}

LRESULT CDialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ui::DefDlgProc(m_hWnd, msg, wParam, lParam);
}

}  // namespace afx
