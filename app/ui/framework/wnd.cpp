#include "app/ui/framework/wnd.h"

#include "app/ui/framework/win_app.h"
#include "app/ui/user/dialog.h"

namespace afx {

const MessageMap CWnd::messageMap{&CCmdTarget::messageMap, nullptr, 0};

const MessageMap* CWnd::GetMessageMap() const { return &messageMap; }

CWnd::~CWnd() {
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        ui::SetWindowLongPtr(m_hWnd, ui::GWLP_USERDATA, 0);
        ui::SetWindowProc(m_hWnd, ui::DefWindowProc);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    if (ui::GetWindowProc(hwnd) != &CWnd::AfxWndProc) return nullptr;
    return reinterpret_cast<CWnd*>(ui::GetWindowLongPtr(hwnd, ui::GWLP_USERDATA));
}

void CWnd::Attach(HWND hwnd) {
    m_hWnd = hwnd;
    ui::SetWindowLongPtr(hwnd, ui::GWLP_USERDATA, reinterpret_cast<ui::LONG_PTR>(this));
    ui::SetWindowProc(hwnd, &CWnd::AfxWndProc);
}

LRESULT CWnd::AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (wnd == nullptr) return ui::DefWindowProc(hwnd, msg, wParam, lParam);
    return wnd->WindowProc(msg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const Current saved = m_current;
    m_current = {msg, wParam, lParam};
    LRESULT result = 0;
    if (msg == ui::WM_HELP) {
        OnHelpRequest();
    } else if (!OnWndMsg(msg, wParam, lParam, &result)) {
        result = DefWindowProc(msg, wParam, lParam);
    }
    m_current = saved;
    if (msg == ui::WM_NCDESTROY) OnNcDestroy();
    return result;
}

bool CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == ui::WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return false;
        *result = 0;
        return true;
    }
    const MessageMapEntry* e = FindEntry(GetMessageMap(), msg, 0, 0);
    if (e == nullptr) return false;
    *result = CallEntry(this, *e, wParam, lParam);
    return true;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = ui::LOWORD(wParam), code = ui::HIWORD(wParam);
    if (OnCmdMsg(id, code)) return true;
    // Commands nobody in the window handles go to the application.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->OnCmdMsg(id, code)) return true;
    return false;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ui::DefWindowProc(m_hWnd, msg, wParam, lParam);
}

LRESULT CWnd::Default() { return DefWindowProc(m_current.msg, m_current.wParam, m_current.lParam); }

void CWnd::OnNcDestroy() {
    // The end of the main window is the end of the application's run.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        // A quit request already pending (a signal, a lost display) keeps
        // its exit status.
        if (!ui::QuitPending(nullptr)) ui::PostQuitMessage(0);
    }
    m_hWnd = nullptr;
    m_temporaries.clear();
}

void CWnd::OnHelpRequest() {
    // F1 anywhere asks the main window for the standard Help command.
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->m_hWnd != nullptr) main->SendMessage(ui::WM_COMMAND, ID_HELP, 0);
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ui::SendMessage(m_hWnd, msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ui::PostMessage(m_hWnd, msg, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int id) {
    const HWND h = ui::GetDlgItem(m_hWnd, id);
    if (h == nullptr) return nullptr;
    auto& slot = m_temporaries[h];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = h;
    }
    return slot.get();
}

void CWnd::SetDlgItemText(int id, const char* text) { ui::SetDlgItemText(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, char* buf, int max) const {
    return static_cast<int>(ui::GetDlgItemText(m_hWnd, id, buf, max));
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ui::SendDlgItemMessage(m_hWnd, id, msg, wParam, lParam);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    const HWND center = alternateOwner != nullptr ? alternateOwner->m_hWnd : ui::GetWindow(m_hWnd, ui::GW_OWNER);
    ui::RECT reference = ui::WorkArea();
    if (center != nullptr && ui::IsWindowVisible(center) && !ui::IsIconic(center)) ui::GetWindowRect(center, &reference);
    ui::CenterWindowOn(m_hWnd, reference);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    m_systemMenu.m_hMenu = ui::GetSystemMenu(m_hWnd, revert);
    return m_systemMenu.m_hMenu != nullptr ? &m_systemMenu : nullptr;
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(
        SendMessage(ui::WM_SETICON, big ? ui::ICON_BIG : ui::ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::IsIconic() const { return ui::IsIconic(m_hWnd); }

void CWnd::GetClientRect(ui::RECT* rect) const { ui::GetClientRect(m_hWnd, rect); }

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    if (caption == nullptr) caption = AfxGetApp() != nullptr ? AfxGetApp()->m_pszAppName : "";
    return ui::MessageBoxA(m_hWnd, text, caption, type);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { ui::BeginPaint(m_hWnd, &m_ps); }
CPaintDC::~CPaintDC() { ui::EndPaint(m_hWnd, &m_ps); }

}  // namespace afx
