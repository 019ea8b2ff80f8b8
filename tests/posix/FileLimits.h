#pragma once
// Real files for tests: the POSIX files the program uses, and real write failures: a tiny
// tmpfs (when we may mount) and a file size limit.

#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/text/Text.h"
#include "platform/posix/PosixFiles.h"

inline pressark::platform::posix::PosixFiles& realFiles() {
    static pressark::platform::posix::PosixFiles files;
    return files;
}
// The click list file's lines, each ended with CR LF, written the program's way.
inline void saveLines(const std::string& path, const std::vector<std::string>& lines) {
    realFiles().replaceFile(path, pressark::text::joinLines(lines));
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

// While alive, this thread reaches files as an ordinary user. As root it takes nobody's file
// system identity (setfsuid), which also drops root's right to read and write any file, so a
// refusal the program must report shows up in a run as root too. active() is false where
// root cannot switch.
class AsOrdinaryUser {
  public:
    AsOrdinaryUser() {
        if (::geteuid() != 0) return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        switched_ = true;
        // setfsuid answers the identity it had; an invalid one changes nothing.
        active_ = ::setfsuid(static_cast<uid_t>(-1)) == kNobody;
    }
    ~AsOrdinaryUser() {
        if (!switched_) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    bool active() const { return active_; }

  private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
    bool active_ = true;
};

// Watches a read of a FIFO without a writer: if the read still waits after a few seconds,
// opens and closes the writing end so that it goes on, and stop() says so. A faulty read
// then fails its test instead of hanging the suite.
class FifoRescue {
  public:
    explicit FifoRescue(std::string path) : path_(std::move(path)), watch_([this] { run(); }) {}
    ~FifoRescue() { stop(); }
    // Ends the watch; true when the read had to be let go on.
    bool stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (watch_.joinable()) watch_.join();
        return rescued_;
    }

  private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) {
            struct stat st {};
            if (::stat(path_.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) continue;
            // Opens only while a reader waits on the other end.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            rescued_ = true;
            ::close(fd);
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool rescued_ = false;  // read after the join
    std::thread watch_;
};
