#include "app/ui/user/help.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/ui/display/program_files.h"
#include "app/ui/user/help_window.h"

namespace ui {

namespace {

// A help file is plain text; a line "[0x20066]" starts the topic of that
// context. Without such a line the whole file is the one topic.
std::string Topic(const std::string& file, DWORD context) {
    char header[32];
    std::snprintf(header, sizeof header, "[0x%X]", static_cast<unsigned>(context));
    const std::size_t at = file.find(header);
    if (at == std::string::npos) return file;
    std::size_t start = file.find('\n', at);
    start = start == std::string::npos ? file.size() : start + 1;
    const std::size_t end = file.find("\n[0x", start);
    return file.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The whole file, or nothing when it cannot be read. Plain stdio: the C++
// streams would bring their locale machinery into every start-up.
std::optional<std::string> ReadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    std::string content;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return content;
}

}  // namespace

BOOL WinHelpA(HWND hwnd, const char* helpFile, UINT command, DWORD data) {
    if (command == HELP_QUIT) return TRUE;
    if (helpFile == nullptr) return FALSE;
    // The file named, as in a build tree; else the file of that name in the
    // installed data folder, since an installed executable's folder holds
    // executables only. A name that is not absolute (the program's own name
    // where /proc cannot tell its path) would be read from the current
    // directory: only the installed one, then.
    std::optional<std::string> content;
    if (helpFile[0] == '/') content = ReadFile(helpFile);
    if (!content) {
        const std::string_view named(helpFile);
        const std::string installed =
            display::FindProgramFile(display::ProgramFolder::Data, named.substr(named.rfind('/') + 1));
        if (installed.empty()) return FALSE;
        content = ReadFile(installed);
        if (!content) return FALSE;
    }
    ShowHelpTopic(hwnd, Topic(*content, command == HELP_CONTEXT ? data : 0));
    return TRUE;
}

}  // namespace ui
