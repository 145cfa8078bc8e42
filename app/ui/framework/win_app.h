// CWinApp: the application object, and the program's entry.
#pragma once

#include <memory>
#include <string>

#include "app/ui/display/driver.h"
#include "app/ui/framework/wnd.h"

namespace afx {

constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application is named after the executable.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    CWnd* m_pMainWnd = nullptr;
    const char* m_lpCmdLine = "";
    const char* m_pszAppName = "";
    const char* m_pszExeName = "";
    const char* m_pszHelpFilePath = "";

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The framework's own message loop, entered when InitInstance succeeds.
    virtual int Run();

    BOOL Enable3dControls();
    HICON LoadIcon(UINT id) const;
    void OnHelp();
    virtual void WinHelp(ui::DWORD data, UINT command = ui::HELP_CONTEXT);

    // Fills the names and the command line from the process's arguments.
    void SetCommandLine(int argc, char** argv);
    // The screen stays until the application object goes: its members'
    // destructors, after the run, may still have something to show.
    void KeepScreen(std::unique_ptr<ui::display::Driver> screen);

private:
    std::unique_ptr<ui::display::Driver> m_screen;
    std::string m_cmdLine;
    std::string m_appName;
    std::string m_exeName;
    std::string m_helpPath;
    bool m_namedByProgram;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Runs the application object: start-up, InitInstance, and the end. With no
// driver given, the display is chosen at start and the application object
// keeps it; a driver given is the caller's and is let go when the run ends.
int AfxWinMain(int argc, char** argv, ui::display::Driver* driver = nullptr);
// The application object keeps this screen until it goes.
int AfxWinMain(int argc, char** argv, std::unique_ptr<ui::display::Driver> screen);

}  // namespace afx
