#include "app/ui/display/program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ui::display {

namespace {

// The installed folders relative to the executable's, as the build's
// install rules lay them out.
const char* InstalledFolderFromBin(ProgramFolder folder) {
    return folder == ProgramFolder::Modules ? QUOLT_MODULE_DIR_FROM_BIN : QUOLT_DATA_DIR_FROM_BIN;
}

// The same folders as absolute paths, for when the executable's own folder
// cannot be known.
const char* InstalledFolder(ProgramFolder folder) {
    return folder == ProgramFolder::Modules ? QUOLT_MODULE_DIR : QUOLT_DATA_DIR;
}

std::string ExecutablePath() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // The kernel names every executable by an absolute path.
    if (n <= 0 || exe[0] != '/') return "";
    return std::string(exe, static_cast<std::size_t>(n));
}

// Who may own what the program loads: root, and whoever owns the program
// (or, when it cannot be known, whoever runs it).
bool TrustedOwner(uid_t owner) {
    if (owner == 0) return true;
    struct stat exe {};
    const std::string path = ExecutablePath();
    if (!path.empty() && stat(path.c_str(), &exe) == 0) return owner == exe.st_uid;
    return owner == geteuid();
}

// Why st is not a trusted file or folder named shown, or "" when it is.
std::string Distrust(const std::string& shown, const struct stat& st) {
    if (!TrustedOwner(st.st_uid)) return shown + " belongs to another user";
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return shown + " may be written by others than its owner";
    return "";
}

}  // namespace

std::string ExecutableDir() {
    const std::string path = ExecutablePath();
    if (path.empty()) return "";
    return path.substr(0, path.rfind('/') + 1);
}

std::string FindProgramFile(ProgramFolder folder, std::string_view name) {
    const std::string dir = ExecutableDir();
    const std::string file(name);
    if (dir.empty()) {
        const std::string installed = std::string(InstalledFolder(folder)) + "/" + file;
        return access(installed.c_str(), R_OK) == 0 ? installed : "";
    }
    for (const std::string& candidate : {dir + file, dir + InstalledFolderFromBin(folder) + "/" + file})
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    return "";
}

std::string TrustedProgramFile(const std::string& path, std::string& whyNot) {
    // The file itself, not a link to it, and the folder that holds it: who
    // may write there may put another file in its place.
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        whyNot = path + " cannot be found";
        return "";
    }
    const std::string file = real;
    std::free(real);
    const std::string folder = file.substr(0, std::max<std::size_t>(file.rfind('/'), 1));
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        whyNot = file + " is not a file";
        return "";
    }
    whyNot = Distrust(file, st);
    if (whyNot.empty()) {
        if (stat(folder.c_str(), &st) != 0) whyNot = "its folder " + folder + " cannot be read";
        else whyNot = Distrust("its folder " + folder, st);
    }
    return whyNot.empty() ? file : "";
}

}  // namespace ui::display
