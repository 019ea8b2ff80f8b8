#include "platform/posix/ControlSocket.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/commandline/Conversation.h"

namespace pressark::platform::posix {

namespace {

constexpr int kWaitMs = 2000;  // a client's whole conversation

std::string reason() {
    return std::strerror(errno);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// $TMPDIR, else /tmp, with its links resolved; empty when it does not exist.
std::string temporaryFolder() {
    std::string folder = environment("TMPDIR");
    if (folder.empty()) folder = "/tmp";
    char resolved[PATH_MAX];
    return ::realpath(folder.c_str(), resolved) ? resolved : "";
}

// A folder of this user's that no one else can enter.
bool ownPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 07777) == 0700;
}

// The runtime folder the session gives when it is this user's own, or one of our own under
// the temporary folder.
std::string privateFolder(std::string* why) {
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (runtime.starts_with('/') && ownPrivateFolder(runtime)) return runtime;
    const std::string own = temporaryFolder() + "/pressark-" + std::to_string(::getuid());
    ::mkdir(own.c_str(), 0700);
    struct stat st {};
    if (::lstat(own.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        if (why) *why = own + " is not a private folder of this user";
        return {};
    }
    return own;
}

// The session's display, as part of a file name: one Pressark for each.
std::string displayKey() {
    std::string display = environment("WAYLAND_DISPLAY");
    if (display.empty()) {
        display = environment("DISPLAY");
        // ":0.1" is the display ":0" too: one pointer.
        if (const std::size_t colon = display.rfind(':'); colon != std::string::npos)
            if (const std::size_t dot = display.find('.', colon + 1); dot != std::string::npos)
                display.resize(dot);
    }
    if (display.empty()) return {};
    std::replace(display.begin(), display.end(), '/', '_');
    return "-" + display;
}

// folder/pressark-<display><suffix>
std::string placeOf(const char* suffix, std::string* why) {
    const std::string folder = privateFolder(why);
    return folder.empty() ? std::string() : folder + "/pressark" + displayKey() + suffix;
}

// A socket's address; false, with why, when its name is too long for one.
bool addressOf(const std::string& path, sockaddr_un& address, std::string* why) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        if (why) *why = path + " is too long a name for a socket";
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

struct Closer {
    int fd;
    ~Closer() {
        if (fd >= 0) ::close(fd);
    }
};

// One conversation with the Pressark at path, to end by the deadline (on nowMs()).
Sent sendTo(const std::string& path, const std::string& command, std::int64_t deadline,
            std::string* why) {
    const auto failed = [why](const std::string& text) {
        if (why) *why = text;
        return Sent::Failed;
    };
    const std::string late = "the running Pressark did not answer within 2 seconds";
    sockaddr_un address{};
    if (!addressOf(path, address, why)) return Sent::Failed;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return failed(reason());
    Closer closer{fd};
    // A full backlog (the program is stopped, or busy with other clients) refuses at once
    // here rather than making the client wait: try again until the deadline.
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == ENOENT || errno == ECONNREFUSED) return Sent::NoneRunning;
        if (errno != EAGAIN && errno != EINTR) return failed(path + ": " + reason());
        if (nowMs() >= deadline) return failed(late);
        ::usleep(10000);
    }
    // Only the user's own program is told anything.
    if (const long user = peerUser(fd); user != static_cast<long>(::getuid()))
        return failed(path + " belongs to another user (user id " + std::to_string(user) +
                      "), not to this user's Pressark");
    const std::string line = command + "\n";
    if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        return failed("the running Pressark did not take the command");
    // Its answer, then our go-ahead while we still wait: a command answered after we gave up
    // is never run.
    std::string received;
    std::optional<std::string> answer;
    while (!(answer = commandline::takeLine(received))) {
        const std::int64_t left = deadline - nowMs();
        pollfd readable{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) == 0) return failed(late);
        char buffer[commandline::kMaxLine];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return failed("the running Pressark ended the connection without an answer");
        if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
        if (received.size() > commandline::kMaxLine) return failed("its answer is too long");
    }
    if (const auto refusal = commandline::refusalOf(*answer)) return failed(*refusal);
    if (nowMs() >= deadline) return failed(late);
    const std::string go = std::string(commandline::kGo) + "\n";
    if (::send(fd, go.data(), go.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(go.size()))
        return failed("the running Pressark ended the connection");
    return Sent::Delivered;
}

}  // namespace

std::int64_t nowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

long peerUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return -1;
    return static_cast<long>(peer.uid);
}

std::string socketPath(std::string* why) {
    return placeOf(".socket", why);
}

std::string runSocketPath(std::string* why) {
    return placeOf("-run.socket", why);
}

Sent send(const std::string& command, std::string* why) {
    const std::int64_t deadline = nowMs() + kWaitMs;
    const std::string window = socketPath(why);
    if (window.empty()) return Sent::Failed;
    if (command != commandline::kStop) return sendTo(window, command, deadline, why);
    return commandline::sendStop(
        [&](bool toWindow, std::string* whyNot) {
            return sendTo(toWindow ? window : runSocketPath(), command, deadline, whyNot);
        },
        why);
}

Sent raiseRunning(std::string* why, const std::string& activationToken) {
    const std::int64_t deadline = nowMs() + kWaitMs;
    const std::string path = socketPath(why);
    if (path.empty()) return Sent::Failed;
    std::string command = commandline::kRaise;
    const bool printable = std::all_of(activationToken.begin(), activationToken.end(), [](char c) {
        return static_cast<unsigned char>(c) > ' ' && c != 0x7f;
    });
    if (!activationToken.empty() && printable &&
        command.size() + 1 + activationToken.size() <= commandline::kMaxLine)
        command += " " + activationToken;
    for (;;) {
        const Sent sent = sendTo(path, command, deadline, why);
        if (sent != Sent::NoneRunning) return sent;
        // It holds the claim and makes its socket in a moment.
        if (nowMs() >= deadline) {
            if (why) *why = "it does not listen at " + path;
            return Sent::Failed;
        }
        ::usleep(10000);
    }
}

Claim::~Claim() {
    release();
}

Claim::Result Claim::take(bool listen, std::string* why) {
    const char* suffix = kind_ == Kind::Window ? "" : "-run";
    const std::string place = placeOf(suffix, why);
    if (place.empty()) return Result::Failed;
    const std::string lockName = place + ".lock";
    if (lock_ < 0)
        lock_ = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) {
        if (why) *why = lockName + ": " + reason();
        return Result::Failed;
    }
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return Result::Held;
        if (why) *why = reason();
        return Result::Failed;
    }
    if (!listen) return Result::Taken;
    // Ours while the lock is: a socket file there is one left by a program that ended
    // without removing it.
    socketPath_ = place + ".socket";
    sockaddr_un address{};
    if (!addressOf(socketPath_, address, why)) return Result::Failed;
    ::unlink(address.sun_path);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const mode_t mask = ::umask(0077);  // the socket is the user's alone: mode 0600
    const bool bound = socket_ >= 0 && ::bind(socket_, reinterpret_cast<const sockaddr*>(&address),
                                              sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(socket_, 16) != 0) {
        if (why) *why = reason();
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
        if (bound) ::unlink(address.sun_path);
        return Result::Failed;
    }
    return Result::Taken;
}

void Claim::release() {
    // The socket goes while the lock is held: the next holder's socket is never removed.
    if (socket_ >= 0) {
        ::close(socket_);
        ::unlink(socketPath_.c_str());
        socket_ = -1;
    }
    if (lock_ >= 0) {
        ::close(lock_);
        lock_ = -1;
    }
}

}  // namespace pressark::platform::posix
