#include "platform/posix/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/text/Text.h"
#include "platform/posix/Paths.h"

namespace pressark::platform::posix {

namespace {

// Far beyond any real click list (100,000 entries are about 3 MB): the limit only keeps a
// wrong file, a disk image say, from taking all memory.
constexpr off_t kListLimit = off_t{256} * 1024 * 1024;
constexpr const char* kOverListLimit = "The file is larger than 256 MB.";
// The settings file holds six keys; hand-written comments fit many times over.
constexpr off_t kSettingsLimit = off_t{Files::kSmallFileLimit};
constexpr const char* kOverSettingsLimit = "The file is larger than 1 MB.";
constexpr const char* kNotRegular = "It is not a regular file.";
// Linux's own limit on links followed in one path.
constexpr int kMaxLinks = 40;

std::string systemReason(int err) {
    return std::strerror(err);
}

[[noreturn]] void cannotOpen(const std::string& path, const std::string& reason) {
    throw text::Failure("Cannot open file \"" + absolutePath(path) + "\". " + reason);
}

[[noreturn]] void cannotCreate(const std::string& shownPath, const std::string& reason) {
    throw text::Failure("Cannot create file \"" + shownPath + "\". " + reason);
}

// Why a file may not be read; empty when it may.
std::string refusal(const struct stat& st, off_t limit, const char* overLimit) {
    if (S_ISDIR(st.st_mode)) return systemReason(EISDIR);
    if (!S_ISREG(st.st_mode)) return kNotRegular;
    if (st.st_size > limit) return overLimit;
    return {};
}

// Closes on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Gives the bytes to take piece by piece until the end or until take returns false; more
// than limit (a file that grows while it is read, or a pipe) is refused like a file that was
// too big. fail(reason) throws.
template <class Take, class Fail>
void readPieces(int fd, off_t limit, const char* overLimit, Take take, Fail fail) {
    char buffer[64 * 1024];
    off_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(systemReason(errno));
        if (n == 0) return;
        total += n;
        if (total > limit) fail(overLimit);
        if (!take(std::string_view(buffer, static_cast<std::size_t>(n)))) return;
    }
}

template <class Take>
void readPieces(int fd, const std::string& path, off_t limit, const char* overLimit, Take take) {
    readPieces(fd, limit, overLimit, take,
               [&path](const std::string& reason) { cannotOpen(path, reason); });
}

// splitLines' rule applied as the file is read, so that the file is never held whole beside
// its lines: CR LF, CR or LF end a line (also when a read ends between CR and LF), a NUL
// ends the text, and a final line end adds no empty line.
class LineSplitter {
  public:
    // False once a NUL has ended the text.
    bool feed(std::string_view bytes) {
        std::size_t i = 0;
        if (afterCr_ && bytes.front() == '\n') i = 1;
        afterCr_ = false;
        while (i < bytes.size()) {
            const std::size_t end = bytes.find_first_of(kStops, i);
            if (end == std::string_view::npos) {
                line_.append(bytes.substr(i));
                return true;
            }
            line_.append(bytes.substr(i, end - i));
            if (bytes[end] == '\0') return false;
            lines_.push_back(std::move(line_));
            line_.clear();
            i = end + 1;
            if (bytes[end] == '\r') {
                if (i == bytes.size())
                    afterCr_ = true;
                else if (bytes[i] == '\n')
                    ++i;
            }
        }
        return true;
    }
    std::vector<std::string> finish() {
        if (!line_.empty()) lines_.push_back(std::move(line_));
        return std::move(lines_);
    }

  private:
    static constexpr std::string_view kStops{"\r\n\0", 3};
    std::vector<std::string> lines_;
    std::string line_;
    bool afterCr_ = false;
};

// How a refused path is reported: as a file that cannot be opened (a read) or created (a
// save), with its path as the user gave it.
struct Refusal {
    bool save;
    std::string shownPath;
    [[noreturn]] void operator()(const std::string& reason) const {
        if (save) cannotCreate(shownPath, reason);
        cannotOpen(shownPath, reason);
    }
};

constexpr const char* kForeignLink =
    "It is a link in a folder others can write, owned by another user.";

// The system's rule for links in a folder that everyone may write and only owners may delete
// from (/tmp): a link there is followed only when it is the user's own or the folder owner's,
// so nobody can point another user's file at a place of their choosing. The links the
// program follows itself never meet the system's guard, and that guard may be switched off.
void checkLink(const std::string& link, const struct stat& st, const Refusal& refuse) {
    if (st.st_uid == ::geteuid()) return;
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0) refuse(systemReason(errno));
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (shared && folder.st_uid != st.st_uid) refuse(kForeignLink);
}

// The end of the link chain from path (absolute), which may not exist yet. exists and st
// describe it when it does.
struct LinkEnd {
    std::string path;
    bool exists = false;
    struct stat st {};
};

LinkEnd resolveLinks(const std::string& path, const Refusal& refuse) {
    LinkEnd target{path};
    for (int links = 0;; ++links) {
        if (::lstat(target.path.c_str(), &target.st) != 0) {
            if (errno != ENOENT) refuse(systemReason(errno));
            return target;  // a new file, perhaps at the end of a dangling link
        }
        if (!S_ISLNK(target.st.st_mode)) {
            target.exists = true;
            return target;
        }
        if (links == kMaxLinks) refuse(systemReason(ELOOP));
        checkLink(target.path, target.st, refuse);
        std::string link(static_cast<std::size_t>(target.st.st_size) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(target.path.c_str(), link.data(), link.size());
            if (n < 0) refuse(systemReason(errno));
            // A full buffer may have cut the text (a link changed since lstat).
            if (static_cast<std::size_t>(n) < link.size()) {
                link.resize(static_cast<std::size_t>(n));
                break;
            }
            link.resize(link.size() * 2);
        }
        if (link.empty()) refuse(systemReason(ENOENT));
        // A relative link counts from the folder that holds it.
        target.path = link.front() == '/' ? link : folderOf(target.path) + "/" + link;
    }
}

// The path from the root, not normalised: "link/../x" must go where the system takes it.
std::string fromRoot(const std::string& path, const Refusal& refuse) {
    if (!path.empty() && path.front() == '/') return path;
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    if (ec) refuse(ec.message());
    return cwd.string() + "/" + path;
}

// Opens a regular file of at most limit bytes for reading; -1 when missingOk and there is no
// file. The links on the way are followed here, each checked, and the file at their end is
// opened without following one put in its place meanwhile. Anything but a regular file is
// refused before it is opened (opening a device can have effects of its own) and again after,
// in case it was swapped in between. O_NONBLOCK: a FIFO without a writer would otherwise hold
// the open, and the window with it, for ever.
int openRegular(const std::string& path, off_t limit, const char* overLimit, bool missingOk) {
    const Refusal refuse{false, path};
    const LinkEnd end = resolveLinks(fromRoot(path, refuse), refuse);
    if (!end.exists) {
        if (missingOk) return -1;
        refuse(systemReason(ENOENT));
    }
    if (auto why = refusal(end.st, limit, overLimit); !why.empty()) refuse(why);
    const int fd =
        ::open(end.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (missingOk && errno == ENOENT) return -1;
        refuse(systemReason(errno));
    }
    struct stat st {};
    std::string why = ::fstat(fd, &st) != 0 ? systemReason(errno) : refusal(st, limit, overLimit);
    if (!why.empty()) {
        ::close(fd);
        refuse(why);
    }
    return fd;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// False, with errno set, when the bytes did not all go.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The name beside a file that its saves write first: ".<name>.XXXXXX", the name shortened to
// keep it within the system's limit.
std::string temporaryPrefix(const std::string& path) {
    return "." + path.substr(path.rfind('/') + 1).substr(0, 200) + ".";
}

// mkostemp's six letters and digits after the prefix.
bool isTemporaryOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + 6 || !entry.starts_with(prefix)) return false;
    for (const char c : entry.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// A save killed before its rename leaves its temporary file (the whole new list, perhaps, on a
// disk that is full because of it). Such a file of this user's is removed; one that a save
// still writes is locked by it and stays, and neither links nor other users' files are
// touched.
void removeLeftovers(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, prefix)) continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {
        }, named{};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            // Still the file opened, not one put in its place meanwhile.
            ::fstatat(::dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == st.st_dev && named.st_ino == st.st_ino)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// A temporary file for a save in folder, locked while this save writes it: another save's
// removal of leftovers leaves it alone. -1, with errno, when none can be made.
int makeTemporary(std::string& path, const std::string& folder, const std::string& prefix) {
    for (;;) {
        path = (folder == "/" ? "" : folder) + "/" + prefix + "XXXXXX";
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        ::flock(fd, LOCK_EX);
        // Removed as a leftover between its making and its lock: another one.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_nlink > 0) return fd;
        ::close(fd);
    }
}

// Holds a lock file beside the file: flock, which the system lets go with the process too.
class FileLock : public Files::UpdateLock {
  public:
    explicit FileLock(int fd) : fd_(fd) {}
    ~FileLock() override { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_;
};

// A save takes milliseconds: a lock held this long is held by a copy that stopped.
constexpr int kLockWaitMs = 2000;

}  // namespace

PosixFiles::PosixFiles() {
    // Past the file size limit (ulimit -f) the system would end the program with SIGXFSZ,
    // and the list in the window with it. Ignored, the write fails with EFBIG instead: the
    // save reports a write error and the old file stays whole.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> PosixFiles::loadLines(const std::string& path) {
    const Descriptor fd(openRegular(path, kListLimit, kOverListLimit, false));
    LineSplitter lines;
    readPieces(fd.get(), path, kListLimit, kOverListLimit,
               [&](std::string_view piece) { return lines.feed(piece); });
    return lines.finish();
}

std::vector<std::string> PosixFiles::loadStandardInput() {
    LineSplitter lines;
    readPieces(
        STDIN_FILENO, kListLimit, "It holds more than 256 MB.",
        [&](std::string_view piece) { return lines.feed(piece); },
        [](const std::string& reason) {
            throw text::Failure("Cannot read the list from standard input. " + reason);
        });
    return lines.finish();
}

std::optional<std::string> PosixFiles::readSmallFile(const std::string& path) {
    std::string text;
    const Descriptor fd(openRegular(path, kSettingsLimit, kOverSettingsLimit, true));
    if (fd.get() < 0) return std::nullopt;
    readPieces(fd.get(), path, kSettingsLimit, kOverSettingsLimit, [&](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

void PosixFiles::replaceFile(const std::string& path, const std::string& bytes) {
    const std::string shown = absolutePath(path);
    const Refusal refuse{true, shown};
    // Through a link the file it points to is replaced, in its own folder; the link stays.
    const LinkEnd target = resolveLinks(fromRoot(path, refuse), refuse);
    if (target.exists) {
        if (S_ISDIR(target.st.st_mode)) cannotCreate(shown, systemReason(EISDIR));
        if (!S_ISREG(target.st.st_mode)) cannotCreate(shown, kNotRegular);
        // The folder may let us rename over a file we may not write; that is no permission
        // to replace it.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            cannotCreate(shown, systemReason(errno));
    }

    const std::string folder = folderOf(target.path);
    const std::string prefix = temporaryPrefix(target.path);
    removeLeftovers(folder, prefix);
    std::string tmp;
    const int fd = makeTemporary(tmp, folder, prefix);
    if (fd < 0) cannotCreate(shown, systemReason(errno));

    bool ok = true;
    if (target.exists) {
        // The owner and group stay where we may set them (root, or a group of our own); a
        // file of someone else's becomes ours otherwise, the best an ordinary user has.
        // EINVAL: an owner this user namespace cannot name.
        if (::fchown(fd, target.st.st_uid, target.st.st_gid) != 0 && errno != EPERM &&
            errno != EINVAL)
            ok = false;
        // The old permissions, but never setuid or setgid: a saved list is no program.
        ::fchmod(fd, target.st.st_mode & 01777);
    } else {
        ::fchmod(fd, 0666 & ~currentUmask());
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw text::Failure("Stream write error. " + systemReason(err));
    }
    if (::rename(tmp.c_str(), target.path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        cannotCreate(shown, systemReason(err));
    }
    // The rename itself reaches the disk with the folder. The file is in place by now, so a
    // folder the system cannot sync is no failure of the save.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::unique_ptr<Files::UpdateLock> PosixFiles::lockForUpdate(const std::string& path) {
    const std::string shown = absolutePath(path);
    const Refusal refuse{true, shown};
    // Beside the file the save replaces, as its temporary file is.
    const LinkEnd target = resolveLinks(fromRoot(path, refuse), refuse);
    const std::string lockPath =
        folderOf(target.path) + "/" + temporaryPrefix(target.path) + "lock";
    const int fd = ::open(lockPath.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    auto lock = std::make_unique<FileLock>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; waited += 5) {
        if (errno != EWOULDBLOCK && errno != EINTR) return nullptr;
        if (waited >= kLockWaitMs)
            cannotCreate(shown, "Another Pressark has kept the file locked for 2 seconds (" +
                                    lockPath + ").");
        ::usleep(5000);
    }
    return lock;
}

}  // namespace pressark::platform::posix
