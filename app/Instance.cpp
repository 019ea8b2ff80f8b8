#include "Instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace instance {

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

Sent send(const QString& command, QString* why) {
    const QString path = socketPath(why);
    if (path.isEmpty()) return Sent::Failed;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kWaitMs)) return Sent::NoneRunning;
    socket.write((command + "\n").toUtf8());
    // Delivered once the running program has read the line and answered it.
    if (!socket.waitForBytesWritten(kWaitMs) || !socket.waitForReadyRead(kWaitMs)) {
        if (why) *why = "the running Pressark did not answer";
        return Sent::Failed;
    }
    return Sent::Delivered;
}

Listener::Listener(std::function<void(const QString&)> onCommand)
    : onCommand_(std::move(onCommand)), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);  // mode 0600
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                while (client->canReadLine()) {
                    const QString command = QString::fromUtf8(client->readLine()).trimmed();
                    // Answered before it runs: a start runs for as long as its run plays.
                    client->write("ok\n");
                    client->flush();
                    onCommand_(command);
                }
            });
        }
    });
}

Listener::~Listener() = default;

bool Listener::listen(QString* why) {
    const QString path = socketPath(why);
    if (path.isEmpty()) return false;
    if (server_->listen(path)) return true;
    // A socket file left behind by a program that ended without removing it.
    if (server_->serverError() == QAbstractSocket::AddressInUseError &&
        send(kRaise) == Sent::NoneRunning) {
        QLocalServer::removeServer(path);
        if (server_->listen(path)) return true;
    }
    if (why) *why = server_->errorString();
    return false;
}

}  // namespace instance
