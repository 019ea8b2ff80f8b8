#pragma once
// One Pressark per user: the running one listens on a local socket in the user's runtime
// folder ($XDG_RUNTIME_DIR, mode 0600), and a second start, or pressark --start/--stop/
// --capture, sends it a command there instead of opening a window of its own.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "core/commandline/CommandLine.h"

class QSocketNotifier;

namespace pressark::app::instance {

// The commands a running Pressark takes: the same words on every system.
using commandline::kCapture;
using commandline::kRaise;
using commandline::kStart;
using commandline::kStop;

// Where the socket lives; empty, with why, when there is no safe place for it.
QString socketPath(QString* why = nullptr);

using commandline::Sent;

// Sends one command to the Pressark running for this user.
Sent send(const QString& command, QString* why = nullptr);

// The running program's end: takes commands while it lives.
class Listener : public QObject {
    Q_OBJECT
  public:
    explicit Listener(std::function<void(const QString& command)> onCommand);
    ~Listener() override;
    // False, with why, when the socket cannot be made (another program listens already).
    bool listen(QString* why = nullptr);

  private:
    void accept();
    void read(int client);

    std::function<void(const QString&)> onCommand_;
    QString path_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> server_;
    std::map<int, std::unique_ptr<QSocketNotifier>> clients_;
};

}  // namespace pressark::app::instance
