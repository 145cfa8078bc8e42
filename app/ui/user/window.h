// Windows behind handles: creation and destruction, hierarchy, state,
// messages, focus and activation, painting.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "app/ui/display/driver.h"
#include "app/ui/display/geometry.h"
#include "app/ui/display/icon_image.h"
#include "app/ui/user/constants.h"
#include "app/ui/user/message.h"

namespace ui {

using RECT = display::Rect;
using POINT = display::Point;
using HICON = const display::IconResource*;
using LONG_PTR = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct DeviceContext;
using HDC = DeviceContext*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct CREATESTRUCT {
    void* lpCreateParams;
    HWND hwndParent;
    int id;
    int cy, cx, y, x;
    DWORD style;
    const char* lpszName;
    const char* lpszClass;
};

// State a window procedure keeps per window; destroyed with the window.
class WindowExtra {
public:
    virtual ~WindowExtra() = default;
};

// Whether the layer could make what its loop waits on; when not, false with
// the reason as the end of a sentence. Asked once at start.
bool LayerReady(std::string& whyNot);

// The layer's screen. Set once at start, before any window exists.
void SetDisplayDriver(display::Driver* driver);
display::Driver& Display();
// The geometry of what the driver draws.
const display::Look& DisplayLook();
bool HasDisplay();

bool RegisterWindowClass(const char* name, WNDPROC proc);

// A child when style has WS_CHILD (parent is then the parent), else a
// top-level window owned by `parent`. Coordinates are the parent's client
// coordinates for a child, the screen's for a top-level window (frame included).
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, int id, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a top-level window
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetAncestorTopLevel(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
std::vector<HWND> GetChildren(HWND hwnd);
std::vector<HWND> EnumTopLevelWindows();  // bottom of the z-order first
std::string GetClassName(HWND hwnd);

BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns whether it was disabled
BOOL IsWindowEnabled(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);  // returns whether it was visible
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);

BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetLastActivePopup(HWND hwnd);
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buf, int max);
int GetWindowTextLength(HWND hwnd);
std::string WindowText(HWND hwnd);  // the whole text, as the window holds it

LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra);
WindowExtra* GetWindowExtraBase(HWND hwnd);
template <typename T>
T* GetWindowExtra(HWND hwnd) {
    WindowExtra* extra = GetWindowExtraBase(hwnd);
    // A final kind is known by its exact type, without the walk of a cast.
    if constexpr (std::is_final_v<T>)
        return extra != nullptr && typeid(*extra) == typeid(T) ? static_cast<T*>(extra) : nullptr;
    else
        return dynamic_cast<T*>(extra);
}
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);  // returns the previous one
WNDPROC GetWindowProc(HWND hwnd);

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);  // any thread
void PostQuitMessage(int exitCode);
// Next message for the thread; 0 for WM_QUIT. Blocks without polling.
BOOL GetMessage(MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Modifier keys at the time of the message being handled.
bool KeyIsDown(unsigned vk);

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// The driver's painter and the offset of the DC's window in its top-level client area.
display::Painter* DcPainter(HDC hdc);
POINT DcOffset(HDC hdc);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Paints a control: BeginPaint, then draw with the painter and the client
// rectangle in the painter's coordinates (skipped outside a paint cycle),
// then EndPaint.
void PaintClient(HWND hwnd, const std::function<void(display::Painter&, RECT)>& draw);
// Where the focused control shows its caret, in its client coordinates.
void SetCaretPos(HWND hwnd, int x, int y);
// Where a focused control without a caret stands, in its client
// coordinates: the point a reader follows (a terminal's cursor).
void SetFocusPos(HWND hwnd, int x, int y);
// A text read before the focus (a message box's): the reader's point stays
// at its start until the focus is moved.
void ReadFirst(HWND text);

int GetSystemMetrics(int index);
RECT WorkArea();

// Text leaves Quolt as the screen shows it: what is shown escaped is copied
// escaped, so no control, format or invalid byte reaches another program
// (a shell's bracketed paste ended early by a copied "\x1B[201~").
void SetClipboardText(const std::string& text);
// The clipboard's text, when it is at hand (true); otherwise it is asked
// for, and comes as a paste into the focus once its owner answers.
bool GetClipboardText(std::string& text);
// What the user has just selected, offered as the screen's primary
// selection, escaped as the clipboard's text is.
void SetSelectionText(const std::string& text);

// Hook for the dialog manager: the default push button follows the focus.
using FocusHook = void (*)(HWND oldFocus, HWND newFocus);
void SetFocusHook(FocusHook hook);

// True when a posted message waits to be taken.
bool HasPostedMessage();
// True when a quit request waits to be taken, with its exit code.
bool QuitPending(int* exitCode);
// Drops whatever is still queued at the end of a run; returns whether a quit
// request was among it, with its exit code.
bool DiscardQueue(int* quitCode);

}  // namespace ui
