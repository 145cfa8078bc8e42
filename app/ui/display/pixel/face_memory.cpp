#include "app/ui/display/pixel/face_memory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/ui/display/pixel/pattern_text.h"

namespace ui::display {

namespace {

constexpr std::string_view kHeader = "quolt face memory 1\n";
// Far more than a face's pattern with its character set takes.
constexpr off_t kLargest = 1 << 20;

// What fontconfig reads from the environment besides its files.
constexpr const char* kEnvironment[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG",
                                        "LANGUAGE", "LC_ALL", "LC_CTYPE", "LANG", "XDG_CURRENT_DESKTOP", "HOME",
                                        "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// An absolute folder from the environment, or home's folder under it.
std::string UserFolder(const char* variable, const char* underHome) {
    const std::string own = Env(variable);
    if (!own.empty() && own[0] == '/') return own;
    const std::string home = Env("HOME");
    return !home.empty() && home[0] == '/' ? home + "/" + underHome : std::string();
}

template <typename Number>
void AddNumber(std::string& line, Number n, int base = 10) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n, base).ptr;
    line += ' ';
    line.append(digits, end);
}

// One path's identity as a line; a missing path is a state too, so that
// one created later is noticed. A start-up checks some eighty of them.
std::string IdentityLine(const std::string& path) {
    std::string line = "stat " + HexText(path);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return line + " -\n";
    AddNumber(line, static_cast<unsigned long>(st.st_dev));
    AddNumber(line, static_cast<unsigned long>(st.st_ino));
    AddNumber(line, static_cast<long long>(st.st_size));
    AddNumber(line, static_cast<long long>(st.st_mtim.tv_sec));
    AddNumber(line, static_cast<long>(st.st_mtim.tv_nsec));
    AddNumber(line, static_cast<unsigned>(st.st_mode & S_IFMT), 8);
    line += '\n';
    return line;
}

void AddList(std::vector<std::string>& paths, FcStrList* list) {
    if (list == nullptr) return;
    for (FcChar8* s; (s = FcStrListNext(list)) != nullptr;) paths.emplace_back(reinterpret_cast<const char*>(s));
    FcStrListDone(list);
}

// Everything whose change could change what fontconfig resolves: the files
// and folders of the loaded configuration, the user's configuration places
// that the usual configuration includes where they exist, and the font
// folders (a font added changes its folder).
std::vector<std::string> WatchedPaths() {
    std::vector<std::string> paths;
    AddList(paths, FcConfigGetConfigFiles(nullptr));
    AddList(paths, FcConfigGetFontDirs(nullptr));
    const std::string config = UserFolder("XDG_CONFIG_HOME", ".config");
    if (!config.empty()) {
        paths.push_back(config);
        paths.push_back(config + "/fontconfig");
        paths.push_back(config + "/fontconfig/fonts.conf");
        paths.push_back(config + "/fontconfig/conf.d");
    }
    const std::string home = Env("HOME");
    if (!home.empty() && home[0] == '/') {
        paths.push_back(home + "/.fonts.conf");
        paths.push_back(home + "/.fonts.conf.d");
        paths.push_back(home + "/.fonts");
    }
    const std::string data = UserFolder("XDG_DATA_HOME", ".local/share");
    if (!data.empty()) paths.push_back(data + "/fonts");
    return paths;
}

std::optional<std::string> ReadOwnFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::optional<std::string> text;
    // Only the user's own file that nobody else could have written.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
        st.st_size <= kLargest) {
        text.emplace(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        while (got < text->size()) {
            const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got != text->size()) text.reset();
    }
    ::close(fd);
    return text;
}

// "NAME LENGTH\n" and that many bytes, taken from the front of text.
std::optional<std::string_view> Section(std::string_view& text, std::string_view name) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || text.substr(0, name.size() + 1) != std::string(name) + " ") return std::nullopt;
    const std::string count(text.substr(name.size() + 1, end - name.size() - 1));
    char* after = nullptr;
    const unsigned long n = std::strtoul(count.c_str(), &after, 10);
    if (count.empty() || *after != '\0' || n > text.size() - end - 1) return std::nullopt;
    const std::string_view body = text.substr(end + 1, n);
    text.remove_prefix(end + 1 + n);
    return body;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FaceMemory::FaceMemory(std::string_view kind, FcPattern* request) {
    const std::string cache = UserFolder("XDG_CACHE_HOME", ".cache");
    if (!cache.empty()) m_path = cache + "/quolt/face-" + std::string(kind);
    const std::optional<std::string> text = PatternText(request);
    if (!text) {
        m_path.clear();
        return;
    }
    m_want = *text;
    for (const char* name : kEnvironment) {
        const char* v = std::getenv(name);
        m_want += std::string("env ") + name + (v != nullptr ? " " + HexText(v) : std::string(" -")) + "\n";
    }
}

FcPattern* FaceMemory::Recall() const {
    if (m_path.empty()) return nullptr;
    const std::optional<std::string> file = ReadOwnFile(m_path);
    if (!file || file->compare(0, kHeader.size(), kHeader) != 0) return nullptr;
    std::string_view rest = std::string_view(*file).substr(kHeader.size());
    const auto want = Section(rest, "want");
    if (!want || *want != m_want) return nullptr;
    // Each identity as it is now.
    while (rest.substr(0, 5) == "stat ") {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) return nullptr;
        const std::string_view line = rest.substr(0, end + 1);
        const std::size_t pathEnd = line.find(' ', 5);
        if (pathEnd == std::string_view::npos) return nullptr;
        const std::optional<std::string> path = FromHexText(line.substr(5, pathEnd - 5));
        if (!path || path->empty() || IdentityLine(*path) != line) return nullptr;
        rest.remove_prefix(end + 1);
    }
    const auto face = Section(rest, "face");
    if (!face || !rest.empty()) return nullptr;
    return PatternFromText(*face);
}

void FaceMemory::Remember(FcPattern* prepared) const {
    FcChar8* file = nullptr;
    if (m_path.empty() || FcPatternGetString(prepared, FC_FILE, 0, &file) != FcResultMatch || file[0] != '/') return;
    struct stat st;
    if (::stat(reinterpret_cast<const char*>(file), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const std::optional<std::string> face = PatternText(prepared);
    if (!face) return;
    std::string text(kHeader);
    text += "want " + std::to_string(m_want.size()) + "\n" + m_want;
    // The face's file first: it is what the memory is about.
    std::vector<std::string> paths = WatchedPaths();
    paths.insert(paths.begin(), reinterpret_cast<const char*>(file));
    for (const std::string& path : paths) text += IdentityLine(path);
    text += "face " + std::to_string(face->size()) + "\n" + *face;

    const std::string folder = m_path.substr(0, m_path.rfind('/'));
    const std::string cache = folder.substr(0, folder.rfind('/'));
    ::mkdir(cache.c_str(), 0700);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
    std::string temp = m_path + ".XXXXXX";
    // mkstemp makes the file 0600.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return;
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text);
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), m_path.c_str()) != 0) ::unlink(temp.c_str());
}

}  // namespace ui::display
