#pragma once
// Real files for tests: the POSIX files the program uses, and real write failures: a tiny
// tmpfs (when we may mount) and a file size limit.

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PosixFiles.h"
#include "Text.h"

inline platform::posix::PosixFiles& realFiles() {
    static platform::posix::PosixFiles files("1.0.0.0");
    return files;
}
// The click list file's lines, each ended with CR LF, written the program's way.
inline void saveLines(const std::string& path, const std::vector<std::string>& lines) {
    realFiles().replaceFile(path, platform::joinLines(lines));
}
inline std::vector<std::string> loadLines(const std::string& path) {
    return realFiles().loadLines(path);
}

// A tmpfs of a few pages mounted on a fresh folder; mounted() is false where mounting is not
// allowed (not root, or no CAP_SYS_ADMIN).
class TinyFileSystem {
  public:
    TinyFileSystem(const std::filesystem::path& where, const char* options) : dir_(where) {
        std::filesystem::create_directories(dir_);
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options) == 0;
    }
    ~TinyFileSystem() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    void remountReadOnly() {
        ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr);
    }

  private:
    std::filesystem::path dir_;
    bool mounted_ = false;
};

// While alive, this process may not write a file beyond bytes: writes past it fail (EFBIG).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = saved_;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};
