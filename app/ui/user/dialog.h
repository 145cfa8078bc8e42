// Dialogs from templates, the dialog manager, modal runs, message boxes.
#pragma once

#include "app/ui/user/dialog_template.h"
#include "app/ui/user/window.h"

namespace ui {

// Returns TRUE when it handled the message.
using DLGPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr const char* kDialogClass = "#32770";

// Builds the dialog, hidden, with its controls; WM_INITDIALOG is not sent yet.
HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param);
// The modal run: disables the owner, initialises, runs the loop until
// EndDialog, then hides, re-enables and re-activates the owner and destroys.
// Returns the result, or -1 when the dialog could not be created.
LRESULT DialogBoxIndirectParam(const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dlg, LRESULT result);
LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dlg, MSG* msg);

// Device rectangle of a dialog-unit rectangle for that dialog's font.
RECT MapDialogRect(HWND dlg, RECT dluRect);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND dlg, int id);
BOOL SetDlgItemText(HWND dlg, int id, const char* text);
UINT GetDlgItemText(HWND dlg, int id, char* buf, int max);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dlg, HWND from, BOOL previous);
// The template number a dialog was built from, or 0.
int DialogTemplateId(HWND dlg);

// Places a window at the centre of `reference`, then back inside the work
// area, the left and top edges winning when it is larger.
void CenterWindowOn(HWND hwnd, RECT reference);

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Registers the dialog class and the controls.
void RegisterStandardClasses();

}  // namespace ui
