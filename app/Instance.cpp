#include "app/Instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

namespace pressark::app::instance {

const char* const kAnotherRun =
    "Another Pressark run is playing on this display; pressark --stop stops it.";
const char* const kAnotherRunWithoutWindow =
    "another Pressark run is playing on this display; pressark --stop stops it.";

namespace {

constexpr int kWaitMs = 2000;  // a client's whole conversation
constexpr int kGoWaitMs = 50;  // the running end waits this long for a go in the same pump
constexpr int kRetryMs = 250;  // out of descriptors: the next accept after this
// Clients never take the last few descriptors: the settings are written at the close.
constexpr int kSpareDescriptors = 8;

// Descriptors are numbered from the lowest free one: one this high leaves few to spare.
bool amongTheLast(int fd) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           static_cast<rlim_t>(fd) + kSpareDescriptors >= limit.rlim_cur;
}

std::int64_t nowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

QString reason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A folder of this user's that no one else can enter.
bool ownPrivateFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

// The runtime folder the session gives when it is this user's own, or one of our own under
// the temporary folder.
QString privateFolder(QString* why) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && ownPrivateFolder(runtime)) return runtime;
    const QString own = QDir::tempPath() + "/pressark-" + QString::number(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    struct stat st {};
    if (::lstat(QFile::encodeName(own).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        if (why) *why = own + " is not a private folder of this user";
        return {};
    }
    return own;
}

// The session's display, as part of a file name: one Pressark for each.
QString displayKey() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        // ":0.1" is the display ":0" too: one pointer.
        const qsizetype colon = display.lastIndexOf(':');
        const qsizetype dot = display.indexOf('.', colon + 1);
        if (colon >= 0 && dot > colon) display.truncate(dot);
    }
    if (display.isEmpty()) return {};
    display.replace('/', '_');
    return "-" + display;
}

// folder/pressark-<display><suffix>
QString placeOf(const char* suffix, QString* why) {
    const QString folder = privateFolder(why);
    return folder.isEmpty() ? QString() : folder + "/pressark" + displayKey() + suffix;
}

// A socket's address; false, with why, when its name is too long for one.
bool addressOf(const QString& path, sockaddr_un& address, QString* why) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        if (why) *why = path + " is too long a name for a socket";
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return true;
}

// The user the other end of a connected socket runs as; -1 when it cannot be told.
long peerUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return -1;
    return static_cast<long>(peer.uid);
}

struct Closer {
    int fd;
    ~Closer() {
        if (fd >= 0) ::close(fd);
    }
};

// One conversation with the Pressark at path, to end by the deadline (on nowMs()).
Sent sendTo(const QString& path, const QString& command, std::int64_t deadline, QString* why) {
    const auto failed = [why](const QString& text) {
        if (why) *why = text;
        return Sent::Failed;
    };
    const QString late = "the running Pressark did not answer within 2 seconds";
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
        return failed(path + " belongs to another user (user id " + QString::number(user) +
                      "), not to this user's Pressark");
    const QByteArray line = (command + "\n").toUtf8();
    if (::send(fd, line.constData(), static_cast<std::size_t>(line.size()), MSG_NOSIGNAL) !=
        line.size())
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
    if (const auto refusal = commandline::refusalOf(*answer))
        return failed(QString::fromStdString(*refusal));
    if (nowMs() >= deadline) return failed(late);
    const std::string go = std::string(commandline::kGo) + "\n";
    if (::send(fd, go.data(), go.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(go.size()))
        return failed("the running Pressark ended the connection");
    return Sent::Delivered;
}

}  // namespace

QString socketPath(QString* why) {
    return placeOf(".socket", why);
}

QString runSocketPath(QString* why) {
    return placeOf("-run.socket", why);
}

Sent send(const QString& command, QString* why) {
    const std::int64_t deadline = nowMs() + kWaitMs;
    const QString window = socketPath(why);
    if (window.isEmpty()) return Sent::Failed;
    if (command != kStop) return sendTo(window, command, deadline, why);
    // A stop is for whichever plays: the window's run, or a run without a window.
    QString whyWindow, whyRun;
    const Sent toRun = sendTo(runSocketPath(), command, deadline, &whyRun);
    const Sent toWindow = sendTo(window, command, deadline, &whyWindow);
    if (toRun == Sent::Delivered || toWindow == Sent::Delivered) return Sent::Delivered;
    if (toRun == Sent::NoneRunning && toWindow == Sent::NoneRunning) return Sent::NoneRunning;
    if (why) *why = toWindow == Sent::Failed ? whyWindow : whyRun;
    return Sent::Failed;
}

Sent raiseRunning(QString* why) {
    const std::int64_t deadline = nowMs() + kWaitMs;
    const QString path = socketPath(why);
    if (path.isEmpty()) return Sent::Failed;
    for (;;) {
        const Sent sent = sendTo(path, kRaise, deadline, why);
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

Claim::Result Claim::take(bool listen, QString* why) {
    const char* suffix = kind_ == Kind::Window ? "" : "-run";
    const QString place = placeOf(suffix, why);
    if (place.isEmpty()) return Result::Failed;
    const QByteArray lockName = QFile::encodeName(place + ".lock");
    if (lock_ < 0)
        lock_ = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) {
        if (why) *why = QFile::decodeName(lockName) + ": " + reason();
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
        ::unlink(QFile::encodeName(socketPath_).constData());
        socket_ = -1;
    }
    if (lock_ >= 0) {
        ::close(lock_);
        lock_ = -1;
    }
}

struct Listener::Client {
    Client(int fd, Check check) : fd(fd), served(std::move(check)) {}
    int fd;
    commandline::ServedCommand served;
    std::unique_ptr<QSocketNotifier> notifier;
    std::int64_t until = 0;  // dropped after this
};

Listener::Listener(int socket, Check check, Run run)
    : fd_(socket), check_(std::move(check)), run_(std::move(run)) {
    server_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(server_.get(), &QSocketNotifier::activated, this, [this] { accept(); });
    idle_.setInterval(kClientMs / 4);
    connect(&idle_, &QTimer::timeout, this, [this] { dropIdle(); });
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { resume(); });
}

Listener::~Listener() {
    while (!clients_.empty()) drop(clients_.begin()->first);
}

void Listener::accept() {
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
                retry_.start(kRetryMs);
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
        client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(client->notifier.get(), &QSocketNotifier::activated, this,
                [this, fd] { read(fd); });
        clients_.emplace(fd, std::move(client));
        if (!idle_.isActive()) idle_.start();
    }
    // Full: the others wait in the backlog until one of these ends.
    server_->setEnabled(false);
}

void Listener::read(int fd) {
    const auto it = clients_.find(fd);
    if (it == clients_.end()) return;
    Client& client = *it->second;
    bool answered = false, waited = false;
    for (;;) {
        char buffer[commandline::kMaxLine];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Just answered, its go is on its way: it comes within microseconds, and taking it
            // here lets the command act in this pump (a stop within a run's 10 ms slice).
            pollfd readable{fd, POLLIN, 0};
            if (!answered || waited || ::poll(&readable, 1, kGoWaitMs) != 1) return;
            waited = true;
            continue;
        }
        if (n <= 0) return drop(fd);
        const commandline::ServedCommand::Step step =
            client.served.received(std::string_view(buffer, static_cast<std::size_t>(n)));
        if (!step.reply.empty()) {
            answered = true;
            [[maybe_unused]] const auto sent =
                ::send(fd, step.reply.data(), step.reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        if (step.end) {
            drop(fd);
            // Last: a start runs for as long as its run plays.
            if (step.run) run_(*step.run);
            return;
        }
    }
}

void Listener::drop(int fd) {
    const auto it = clients_.find(fd);
    if (it == clients_.end()) return;
    // Off before the close: a notifier left watching a closed descriptor is reported by Qt's
    // event loop ("Invalid socket").
    it->second->notifier->setEnabled(false);
    it->second->notifier.release()->deleteLater();  // its signal may be on the stack
    clients_.erase(it);
    ::close(fd);
    if (clients_.empty()) idle_.stop();
    resume();
}

void Listener::dropIdle() {
    const std::int64_t now = nowMs();
    for (auto it = clients_.begin(); it != clients_.end();) {
        const int fd = it->first;
        const bool idle = it->second->until <= now;
        ++it;
        if (idle) drop(fd);
    }
}

void Listener::resume() {
    if (clients_.size() < kMaxClients && !retry_.isActive()) server_->setEnabled(true);
}

std::string DisplayRunLock::tryLock() {
    const bool listen = static_cast<bool>(onStop_);
    QString why;
    const Claim::Result claimed = claim_.take(listen, &why);
    if (claimed == Claim::Result::Held) return listen ? kAnotherRunWithoutWindow : kAnotherRun;
    // With no safe place for the lock, runs are not kept apart, as before.
    if (!listen) return {};
    if (claimed == Claim::Result::Failed) warn_("pressark --stop will not reach this run: " + why);
    if (claim_.socket() >= 0)
        stops_ = std::make_unique<Listener>(
            claim_.socket(),
            [](const std::string& word) -> std::string {
                return word == kStop ? "" : "a run without a window takes only --stop";
            },
            [this](const std::string&) { onStop_(); });
    return {};
}

void DisplayRunLock::unlock() {
    stops_.reset();
    claim_.release();
}

}  // namespace pressark::app::instance
