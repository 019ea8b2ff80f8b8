#include "PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Text.h"

namespace platform::posix {

namespace {

std::string systemReason(int err) {
    return std::strerror(err);
}

}  // namespace

std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}

std::vector<std::string> PosixFiles::loadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    int err = errno;
    if (!in || std::filesystem::is_directory(path)) {
        if (std::filesystem::is_directory(path)) err = EISDIR;
        throw Failure("Cannot open file \"" + absolutePath(path) + "\". " + systemReason(err));
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return splitLines(bytes);
}

bool PosixFiles::readSmallFile(const std::string& path, std::string& text) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        throw Failure("Cannot open file \"" + absolutePath(path) + "\". " + systemReason(errno));
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw Failure("Cannot open file \"" + absolutePath(path) + "\". " + systemReason(err));
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

void PosixFiles::replaceFile(const std::string& path, const std::string& bytes) {
    const std::string full = absolutePath(path);
    std::filesystem::path target(full);
    std::string tmpl =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');

    if (std::filesystem::is_directory(target))
        throw Failure("Cannot create file \"" + full + "\". " + systemReason(EISDIR));
    int fd = mkstemp(name.data());
    if (fd < 0) throw Failure("Cannot create file \"" + full + "\". " + systemReason(errno));
    const std::string tmp(name.data());

    // Keep the mode of a file we replace; a new file gets the usual 0666 less the umask.
    struct stat st {};
    mode_t mode;
    if (stat(full.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);

    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), full.c_str()) != 0) ok = false;
    if (!ok) {
        unlink(tmp.c_str());
        throw Failure("Stream write error");
    }
}

std::string PosixFiles::settingsFilePath(const std::string& programPath) {
    std::string dir = std::filesystem::path(absolutePath(programPath)).parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    if (::access(dir.c_str(), W_OK) == 0) return dir + "pressark.ini";
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string config = xdg && *xdg ? xdg : std::string(home ? home : "") + "/.config";
    const std::string folder = config + "/pressark";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder + "/pressark.ini";
}

}  // namespace platform::posix
