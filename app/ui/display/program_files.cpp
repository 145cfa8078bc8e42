#include "app/ui/display/program_files.h"

#include <unistd.h>

#include <climits>

namespace ui::display {

namespace {

// The installed folders relative to the executable's, as the build's
// install rules lay them out.
const char* InstalledFolder(ProgramFolder folder) {
    return folder == ProgramFolder::Modules ? QUOLT_MODULE_DIR_FROM_BIN : QUOLT_DATA_DIR_FROM_BIN;
}

}  // namespace

std::string ExecutableDir() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "./";
    const std::string path(exe, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

std::string FindProgramFile(ProgramFolder folder, std::string_view name) {
    const std::string dir = ExecutableDir();
    for (const std::string& candidate : {dir + std::string(name), dir + InstalledFolder(folder) + "/" + std::string(name)})
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    return "";
}

}  // namespace ui::display
