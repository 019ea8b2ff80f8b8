#include "platform/x11/ReleaseGuard.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace pressark::platform::x11 {

namespace {

constexpr const char* kArgument = "--x11-release-guard";
// The socket from the program, in the guardian's process.
constexpr int kGuardFd = 3;
constexpr unsigned kButtons = 5;  // the core protocol's buttons

int quietly(Display*) {
    std::_Exit(0);  // the display went away: nothing is held on it any more
}
int ignoring(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

ReleaseGuard::~ReleaseGuard() {
    // The guardian sees the end of the socket and ends; what the program released is up.
    if (socket_ >= 0) ::close(socket_);
}

void ReleaseGuard::held(unsigned buttons) {
    start();
    if (socket_ < 0) return;
    const unsigned char byte = static_cast<unsigned char>(buttons);
    // A guardian that has gone fails the send, which the program does not notice.
    [[maybe_unused]] const auto sent = ::send(socket_, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void ReleaseGuard::start() {
    if (tried_) return;
    tried_ = true;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    // The guardian's end becomes its descriptor 3 (a dup2 onto the same number would keep
    // close-on-exec set); every other descriptor of the program closes at the exec.
    if (ends[1] == kGuardFd) {
        const int moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, kGuardFd + 1);
        ::close(ends[1]);
        ends[1] = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_adddup2(&actions, ends[1], kGuardFd);
    // Nothing of the program's standard streams: whoever reads them to their end does not
    // wait for the guardian.
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A session of its own: the terminal's Ctrl+C, or a kill of the program's process group,
    // does not end it with the program. Every signal at its default and none blocked.
    sigset_t all, none;
    ::sigfillset(&all);
    ::sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes,
                               POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    char program[] = "pressark";
    char argument[sizeof "--x11-release-guard"];
    std::strcpy(argument, kArgument);
    char* const argv[] = {program, argument, display_.data(), nullptr};
    pid_t pid = 0;
    const bool started = ends[1] >= 0 && ::posix_spawn(&pid, "/proc/self/exe", &actions,
                                                       &attributes, argv, environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (ends[1] >= 0) ::close(ends[1]);
    if (!started) {
        ::close(ends[0]);
        return;
    }
    socket_ = ends[0];
}

std::optional<int> serveReleaseGuard(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], kArgument) != 0) return std::nullopt;
    // Only the socket: descriptors the program's starter left open are not held past it.
    ::close_range(kGuardFd + 1, ~0U, 0);
    XSetIOErrorHandler(quietly);
    XSetErrorHandler(ignoring);
    Display* dpy = XOpenDisplay(argv[2]);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!dpy || !XTestQueryExtension(dpy, &event, &error, &major, &minor)) return 0;
    unsigned held = 0;
    for (;;) {
        unsigned char bytes[64];
        const ssize_t n = ::read(kGuardFd, bytes, sizeof bytes);
        if (n > 0)
            held = bytes[n - 1];
        else if (n == 0 || errno != EINTR)
            break;
    }
    for (unsigned button = 1; button <= kButtons; ++button)
        if (held & (1u << (button - 1))) XTestFakeButtonEvent(dpy, button, False, CurrentTime);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return 0;
}

}  // namespace pressark::platform::x11
