#include "app/ui/framework/win_app.h"

#include <unistd.h>

#include <cassert>
#include <climits>
#include <cstdio>

#include "app/ui/display/driver_factory.h"
#include "app/ui/text/text.h"
#include "app/ui/framework/resources.h"
#include "app/ui/user/dialog.h"
#include "app/ui/user/help.h"

namespace afx {

namespace {

CWinApp* g_app = nullptr;  // the one application object

std::string ExecutablePath(const char* argv0) {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<std::size_t>(n));
    return argv0 != nullptr ? argv0 : "quolt";
}

}  // namespace

CWinApp::CWinApp(const char* appName)
    : m_appName(appName != nullptr ? appName : ""), m_namedByProgram(appName != nullptr) {
    assert(g_app == nullptr && "one application object only");
    g_app = this;
    m_pszAppName = m_appName.c_str();
}

CWinApp::~CWinApp() {
    if (m_screen) {
        ui::SetDisplayDriver(nullptr);
        m_screen.reset();
    }
    if (g_app == this) g_app = nullptr;
}

void CWinApp::KeepScreen(std::unique_ptr<ui::display::Driver> screen) { m_screen = std::move(screen); }

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

void CWinApp::SetCommandLine(int argc, char** argv) {
    const std::string exe = ExecutablePath(argc > 0 ? argv[0] : nullptr);
    const std::size_t slash = exe.rfind('/');
    const std::string file = exe.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = file.rfind('.');
    m_exeName = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    const std::size_t exeDot = exe.rfind('.');
    const bool hasExtension = exeDot != std::string::npos && exeDot > (slash == std::string::npos ? 0 : slash + 1);
    m_helpPath = (hasExtension ? exe.substr(0, exeDot) : exe) + ".HLP";
    if (!m_namedByProgram) m_appName = m_exeName;

    // The text after the program name, as one line, without the blanks and
    // control characters that follow the name.
    m_cmdLine.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) m_cmdLine += ' ';
        m_cmdLine += argv[i];
    }
    std::size_t start = 0;
    while (start < m_cmdLine.size() && static_cast<unsigned char>(m_cmdLine[start]) <= 0x20) ++start;
    m_cmdLine.erase(0, start);

    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_pszHelpFilePath = m_helpPath.c_str();
    m_lpCmdLine = m_cmdLine.c_str();
}

BOOL CWinApp::InitInstance() { return ui::TRUE; }

int CWinApp::ExitInstance() {
    // The exit code of the quit request that ended the run.
    int code = 0;
    ui::QuitPending(&code);
    return code;
}

int CWinApp::Run() {
    ui::MSG msg;
    while (ui::GetMessage(&msg)) ui::DispatchMessage(&msg);
    ExitInstance();
    return static_cast<int>(msg.wParam);
}

BOOL CWinApp::Enable3dControls() {
    // The X11 driver always draws the three-dimensional look; a terminal has none.
    return ui::TRUE;
}

HICON CWinApp::LoadIcon(UINT id) const { return AfxFindIcon(static_cast<int>(id)); }

void CWinApp::OnHelp() {
    // The context is that of the first dialog on the path from the capture,
    // then the focus, then the main window's last active pop-up.
    const HWND main = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    const HWND starts[] = {ui::GetCapture(), ui::GetFocus(), main != nullptr ? ui::GetLastActivePopup(main) : nullptr};
    for (HWND h : starts)
        for (; h != nullptr; h = ui::GetParent(h))
            if (const int id = ui::DialogTemplateId(h); id != 0) {
                WinHelp(0x20000u + static_cast<unsigned>(id), ui::HELP_CONTEXT);
                return;
            }
    WinHelp(0, ui::HELP_CONTEXT);
}

void CWinApp::WinHelp(ui::DWORD data, UINT command) {
    const HWND main = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    const HWND owner = main != nullptr ? ui::GetLastActivePopup(main) : nullptr;
    if (!ui::WinHelpA(owner, m_pszHelpFilePath, command, data))
        ui::MessageBoxA(owner, "Failed to launch help.", m_pszAppName, ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

namespace {

// Says why Quolt cannot start, escaped as the screen escapes what it shows.
void SayCannotStart(const CWinApp* app, const std::string& why) {
    const std::string said = ui::text::VisibleForErrors(std::string(app->m_pszExeName) + ": " + why);
    std::fprintf(stderr, "%s\n", said.c_str());
}

// What every loop waits on comes first: without it nothing could run.
bool LayerReady(const CWinApp* app) {
    std::string why;
    if (ui::LayerReady(why)) return true;
    SayCannotStart(app, why);
    return false;
}

int RunApp(CWinApp* app, ui::display::Driver* driver) {
    ui::SetDisplayDriver(driver);
    ui::RegisterStandardClasses();

    int code;
    if (app->InitInstance()) {
        code = app->Run();
    } else {
        if (app->m_pMainWnd != nullptr && ui::IsWindow(app->m_pMainWnd->m_hWnd))
            ui::DestroyWindow(app->m_pMainWnd->m_hWnd);
        code = app->ExitInstance();
    }
    assert(ui::EnumTopLevelWindows().empty() && "a window outlived the run");
    // The quit request that ended the run, and anything posted after it.
    ui::DiscardQueue(nullptr);
    return code;
}

// A clean-up refused at the end may be tried again when the application
// object goes, and says so on the screen: the object keeps it till then.
int RunKeepingScreen(CWinApp* app, std::unique_ptr<ui::display::Driver> screen) {
    const int code = RunApp(app, screen.get());
    app->KeepScreen(std::move(screen));
    return code;
}

}  // namespace

int AfxWinMain(int argc, char** argv, ui::display::Driver* driver) {
    CWinApp* app = AfxGetApp();
    assert(app != nullptr && "no application object");
    app->SetCommandLine(argc, argv);
    if (!LayerReady(app)) return 1;
    if (driver != nullptr) {
        const int code = RunApp(app, driver);
        ui::SetDisplayDriver(nullptr);
        return code;
    }
    std::string why;
    std::unique_ptr<ui::display::Driver> owned = ui::display::CreateDriver(why);
    if (!owned) {
        SayCannotStart(app, why);
        return 1;
    }
    return RunKeepingScreen(app, std::move(owned));
}

int AfxWinMain(int argc, char** argv, std::unique_ptr<ui::display::Driver> screen) {
    CWinApp* app = AfxGetApp();
    assert(app != nullptr && "no application object");
    app->SetCommandLine(argc, argv);
    if (!LayerReady(app)) return 1;
    return RunKeepingScreen(app, std::move(screen));
}

}  // namespace afx
