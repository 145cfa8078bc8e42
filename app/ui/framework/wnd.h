// CWnd: a window object bound to its handle, with message-map dispatch.
#pragma once

#include <map>
#include <memory>

#include "app/ui/framework/message_map.h"
#include "app/ui/user/menu.h"
#include "app/ui/user/window.h"

namespace afx {

using ui::BOOL;
using ui::HICON;
using ui::HWND;

class CMenu {
public:
    ui::HMENU m_hMenu = nullptr;
    int EnableMenuItem(UINT id, UINT flags) { return ui::EnableMenuItem(m_hMenu, id, flags); }
    int GetMenuState(UINT id, UINT flags) const { return ui::GetMenuState(m_hMenu, id, flags); }
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    CWnd* GetDlgItem(int id);
    void SetDlgItemText(int id, const char* text);
    int GetDlgItemText(int id, char* buf, int max) const;
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    CMenu* GetSystemMenu(BOOL revert);
    HICON SetIcon(HICON icon, BOOL big);
    BOOL IsIconic() const;
    void GetClientRect(ui::RECT* rect) const;
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

    // The window procedure every framework window runs.
    static LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static CWnd* FromHandlePermanent(HWND hwnd);

protected:
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Handles through the message map; false when no entry matched.
    virtual bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();
    virtual void OnNcDestroy();
    void Attach(HWND hwnd);

    const MessageMap* GetMessageMap() const override;
    static const MessageMap messageMap;

private:
    void OnHelpRequest();

    struct Current {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    } m_current{};
    std::map<HWND, std::unique_ptr<CWnd>> m_temporaries;  // GetDlgItem results
    CMenu m_systemMenu;
};

// Paints through BeginPaint and EndPaint for the life of the object.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    ui::HDC GetSafeHdc() const { return m_ps.hdc; }
    BOOL DrawIcon(int x, int y, HICON icon) { return ui::DrawIcon(m_ps.hdc, x, y, icon); }

private:
    HWND m_hWnd;
    ui::PAINTSTRUCT m_ps{};
};

}  // namespace afx
