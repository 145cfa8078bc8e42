#pragma once

#include "app/ui/framework/dialog.h"

// Waits, modally, for the outstanding lookup; its one way out is Cancel.
class CQueryingDlg : public afx::CDialog {
public:
    explicit CQueryingDlg(afx::CWnd* parent = nullptr);

protected:
    void OnCancel() override;
};
