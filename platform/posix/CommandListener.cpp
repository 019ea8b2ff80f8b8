#include "platform/posix/CommandListener.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/posix/ControlSocket.h"

namespace pressark::platform::posix {

namespace {

constexpr int kRetryMs = 250;  // out of descriptors: the next accept after this
// Clients never take the last few descriptors: the settings are written at the close.
constexpr int kSpareDescriptors = 8;

// Descriptors are numbered from the lowest free one: one this high leaves few to spare.
bool amongTheLast(int fd) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           static_cast<rlim_t>(fd) + kSpareDescriptors >= limit.rlim_cur;
}

}  // namespace

struct CommandListener::Client {
    Client(int fd, Check check) : fd(fd), served(std::move(check)) {}
    int fd;
    commandline::ServedCommand served;
    std::unique_ptr<EventLoop::Watch> watch;
    std::int64_t until = 0;  // dropped after this
};

CommandListener::CommandListener(EventLoop& loop, int socket, Check check, Run run)
    : loop_(loop), fd_(socket), check_(std::move(check)), run_(std::move(run)) {
    server_ = loop_.watchReadable(fd_, [this] { accept(); });
    idle_ = loop_.timer(false, [this] { dropIdle(); });
    retry_ = loop_.timer(true, [this] { resume(); });
}

CommandListener::~CommandListener() {
    while (!clients_.empty()) drop(clients_.begin()->first);
}

void CommandListener::accept() {
    while (clients_.size() < kMaxClients) {
        int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0 && amongTheLast(fd)) {
            ::close(fd);
            fd = -1;
            errno = EMFILE;
        }
        if (fd < 0) {
            // Out of descriptors the listener stays readable: watching it would spin. The
            // backlog waits; its clients give up in time with a message.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                server_->setEnabled(false);
                retry_->start(kRetryMs);
            }
            return;
        }
        if (peerUser(fd) != static_cast<long>(::getuid())) {
            const char refusal[] = "no this Pressark belongs to another user\n";
            [[maybe_unused]] const auto sent =
                ::send(fd, refusal, sizeof refusal - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<Client>(fd, check_);
        client->until = nowMs() + kClientMs;
        client->watch = loop_.watchReadable(fd, [this, fd] { read(fd); });
        clients_.emplace(fd, std::move(client));
        if (!idle_->isActive()) idle_->start(kClientMs / 4);
    }
    // Full: the others wait in the backlog until one of these ends.
    server_->setEnabled(false);
}

void CommandListener::read(int fd) {
    const auto it = clients_.find(fd);
    if (it == clients_.end()) return;
    Client& client = *it->second;
    // One piece a call, never a wait: a client that keeps writing, or one that was answered
    // and has not said go yet, never holds the loop. What else waits (another client, a
    // signal, the drop of clients past their time, a run's next click) comes first; the rest
    // of this client's bytes, its go too, come at the loop's next call.
    char buffer[commandline::kMaxLine];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) return drop(fd);
    const commandline::ServedCommand::Step step =
        client.served.received(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!step.reply.empty()) {
        [[maybe_unused]] const auto sent =
            ::send(fd, step.reply.data(), step.reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    if (step.end) {
        drop(fd);
        // Last: a start runs for as long as its run plays.
        if (step.run) run_(*step.run);
    }
}

void CommandListener::drop(int fd) {
    const auto it = clients_.find(fd);
    if (it == clients_.end()) return;
    // The watch goes before the close (its call may be on the stack).
    clients_.erase(it);
    ::close(fd);
    if (clients_.empty()) idle_->stop();
    resume();
}

void CommandListener::dropIdle() {
    const std::int64_t now = nowMs();
    for (auto it = clients_.begin(); it != clients_.end();) {
        const int fd = it->first;
        const bool idle = it->second->until <= now;
        ++it;
        if (idle) drop(fd);
    }
}

void CommandListener::resume() {
    if (clients_.size() < kMaxClients && !retry_->isActive()) server_->setEnabled(true);
}

}  // namespace pressark::platform::posix
