#include "app/Instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

namespace pressark::app::instance {

namespace {

constexpr int kWaitMs = 2000;

// A folder only this user can reach: the runtime folder the session gives, or one of our own
// under the temporary folder when there is none.
QString privateFolder(QString* why) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) return runtime;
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

}  // namespace

QString socketPath(QString* why) {
    const QString folder = privateFolder(why);
    return folder.isEmpty() ? QString() : folder + "/pressark.socket";
}

namespace {

// The socket's address; false, with why, when there is no safe place for it or its name is
// too long for one.
bool socketAddress(sockaddr_un& address, QString* why) {
    const QString path = socketPath(why);
    if (path.isEmpty()) return false;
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

}  // namespace

Sent send(const QString& command, QString* why) {
    // Plain POSIX, with no Qt application: every start asks this first, and it must be quick.
    sockaddr_un address{};
    if (!socketAddress(address, why)) return Sent::Failed;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Sent::Failed;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Sent::NoneRunning;
    const QByteArray line = (command + "\n").toUtf8();
    if (::send(fd, line.constData(), static_cast<std::size_t>(line.size()), MSG_NOSIGNAL) !=
        line.size()) {
        if (why) *why = "the running Pressark did not take the command";
        return Sent::Failed;
    }
    // Delivered once the running program has read the line and answered it.
    pollfd answer{fd, POLLIN, 0};
    char reply[8];
    if (::poll(&answer, 1, kWaitMs) != 1 || ::recv(fd, reply, sizeof reply, 0) <= 0) {
        if (why) *why = "the running Pressark did not answer";
        return Sent::Failed;
    }
    return Sent::Delivered;
}

Listener::Listener(std::function<void(const QString&)> onCommand)
    : onCommand_(std::move(onCommand)) {}

Listener::~Listener() {
    for (auto& [fd, notifier] : clients_) {
        notifier.reset();
        ::close(fd);
    }
    clients_.clear();
    server_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

bool Listener::listen(QString* why) {
    sockaddr_un address{};
    if (!socketAddress(address, why)) return false;
    path_ = QFile::decodeName(address.sun_path);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const auto bind = [&] {
        const mode_t mask = ::umask(0077);  // the socket is the user's alone: mode 0600
        const bool bound =
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::umask(mask);
        return bound;
    };
    bool bound = fd_ >= 0 && bind();
    // A socket file left behind by a program that ended without removing it.
    if (!bound && errno == EADDRINUSE && send(kRaise) == Sent::NoneRunning) {
        ::unlink(address.sun_path);
        bound = bind();
    }
    if (!bound || ::listen(fd_, 8) != 0) {
        if (why) *why = QString::fromLocal8Bit(std::strerror(errno));
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return false;
    }
    server_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(server_.get(), &QSocketNotifier::activated, this, [this] { accept(); });
    return true;
}

void Listener::accept() {
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) return;
        auto notifier = std::make_unique<QSocketNotifier>(client, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this,
                [this, client] { read(client); });
        clients_.emplace(client, std::move(notifier));
    }
}

void Listener::read(int client) {
    char buffer[256];
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n > 0) {
        // One command a line; answered before it runs, since a start runs for as long as its
        // run plays.
        const QString text = QString::fromUtf8(buffer, static_cast<qsizetype>(n));
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
            [[maybe_unused]] const auto sent = ::send(client, "ok\n", 3, MSG_NOSIGNAL);
            onCommand_(line.trimmed());
        }
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    const auto it = clients_.find(client);
    if (it != clients_.end()) {
        // Off before the close: a notifier left watching a closed descriptor is reported by
        // Qt's event loop ("Invalid socket").
        it->second->setEnabled(false);
        it->second.release()->deleteLater();  // its signal may be on the stack
        clients_.erase(it);
    }
    ::close(client);
}

}  // namespace pressark::app::instance
