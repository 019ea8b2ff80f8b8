#include "platform/posix/PosixInstallation.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/posix/Paths.h"

namespace pressark::platform::posix {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// $HOME, or the password database's entry for this user when HOME is unset or empty (a
// service or a sudo without -E); empty when neither knows.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return withoutTrailingSlashes(home);
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found && found->pw_dir && *found->pw_dir ? withoutTrailingSlashes(found->pw_dir) : "";
}

// A copy installed by a package or `make install`: the usual bin folders, or any PREFIX/bin
// with a PREFIX/share beside it (where its desktop entry and icons went).
bool isInstalledBin(const std::string& folder, const std::string& home) {
    // /bin: /usr/bin by another name where /usr is merged.
    if (folder == "/usr/bin" || folder == "/usr/local/bin" || folder == "/bin") return true;
    if (!home.empty() && folder == home + "/.local/bin") return true;
    const auto slash = folder.rfind('/');
    if (slash == std::string::npos || folder.compare(slash + 1, std::string::npos, "bin") != 0)
        return false;
    return isFolder(folder.substr(0, slash) + "/share");
}

// Makes the folder and its missing parents; 0700 as the XDG rules ask. A folder that cannot
// be made shows up when the settings are saved, with the system's reason.
void makeFolders(const std::string& folder) {
    std::size_t at = 0;
    do {
        at = folder.find('/', at + 1);
        ::mkdir(folder.substr(0, at).c_str(), 0700);
    } while (at != std::string::npos);
}

}  // namespace

std::string settingsFilePath(const std::string& programPath) {
    const std::string folder = folderOf(absolutePath(programPath));
    const std::string beside = (folder == "/" ? "" : folder) + "/pressark.ini";
    const std::string home = homeFolder();
    struct stat st {};
    const bool portable = ::lstat(beside.c_str(), &st) == 0 || !isInstalledBin(folder, home);
    // A portable copy in a folder it may not write would fail every save.
    if (portable && ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0) return beside;

    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string config = xdg && *xdg == '/' ? withoutTrailingSlashes(xdg) : "";
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return beside;  // no home at all: nowhere better
    return (config == "/" ? "" : config) + "/pressark/pressark.ini";
}

void makeSettingsFolder(const std::string& programPath) {
    makeFolders(folderOf(settingsFilePath(programPath)));
}

}  // namespace pressark::platform::posix
