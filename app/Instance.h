#pragma once
// One Pressark per user and display: the window listens on a local socket in the user's own
// runtime folder ($XDG_RUNTIME_DIR when it is the user's alone, mode 0700; a private folder
// under the temporary folder otherwise), and a second start, or pressark --start/--stop/
// --capture, sends it a command there instead of opening a window of its own. A run without
// a window (pressark --play) listens for --stop on a socket of its own. Each socket is made
// while holding a lock of the same name, so that two starts at once never both take it.
// Both ends check that the other runs as the same user.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/commandline/CommandLine.h"
#include "core/commandline/Conversation.h"
#include "core/platform/Platform.h"

class QSocketNotifier;

namespace pressark::app::instance {

// The commands a running Pressark takes: the same words on every system.
using commandline::kCapture;
using commandline::kRaise;
using commandline::kStart;
using commandline::kStop;

// The window's socket, and a --play run's; empty, with why, when there is no safe place.
QString socketPath(QString* why = nullptr);
QString runSocketPath(QString* why = nullptr);

using commandline::Sent;

// Sends one command to the Pressark running for this user on this display, within 2 seconds;
// a stop goes to a --play run too.
Sent send(const QString& command, QString* why = nullptr);

// One of this display's claims, held until it is let go or the process ends: the window's
// (its lock and its socket, taken at start before anything that can block) or a run's (its
// lock, and for a run without a window its socket too).
class Claim {
  public:
    enum class Kind { Window, Run };
    enum class Result { Taken, Held, Failed };
    explicit Claim(Kind kind) : kind_(kind) {}
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    // Takes the lock and, with listen, makes the socket. Held: another process has it;
    // Failed, with why: there is no safe place, or the socket cannot be made.
    Result take(bool listen, QString* why = nullptr);
    void release();
    // The listening socket; -1 when none.
    int socket() const { return socket_; }

  private:
    Kind kind_;
    int lock_ = -1;
    int socket_ = -1;
    QString socketPath_;
};

// A second start's side of the window's claim: brings the window that holds it to the
// front, waiting for it 2 seconds at most (it may hold the claim and be starting).
Sent raiseRunning(QString* why);

// Serves the clients of a claim's socket: a few at once, each for a short time, each of this
// user only. check answers a command (why it is not taken; empty when it is); run runs it once
// its client has said go.
class Listener : public QObject {
    Q_OBJECT
  public:
    using Check = commandline::ServedCommand::Check;
    using Run = std::function<void(const std::string& word)>;
    static constexpr std::size_t kMaxClients = 8;
    static constexpr int kClientMs = 1000;  // a client that has not ended by then is dropped

    Listener(int socket, Check check, Run run);
    ~Listener() override;

  private:
    struct Client;
    void accept();
    void read(int fd);
    void drop(int fd);
    void dropIdle();
    void resume();

    int fd_;
    Check check_;
    Run run_;
    std::unique_ptr<QSocketNotifier> server_;
    std::map<int, std::unique_ptr<Client>> clients_;
    QTimer idle_;
    QTimer retry_;  // accepting again after the process ran out of descriptors
};

// One run at a time on the display's pointer: a run holds the display's run lock while it
// plays, and one of another program holding it refuses this one. A run without a window
// (pressark --play) also listens on the lock's socket for pressark --stop while it holds it.
class DisplayRunLock : public platform::RunLock {
  public:
    // The window's runs: the lock alone, refused with kAnotherRun.
    DisplayRunLock() = default;
    // A run without a window: onStop runs when pressark --stop reaches it; say tells the user
    // that the lock is held elsewhere, or that the socket could not be made.
    DisplayRunLock(std::function<void()> onStop, std::function<void(const QString&)> warn)
        : onStop_(std::move(onStop)), warn_(std::move(warn)) {}
    std::string tryLock() override;
    void unlock() override;

  private:
    Claim claim_{Claim::Kind::Run};
    std::function<void()> onStop_;
    std::function<void(const QString&)> warn_;
    std::unique_ptr<Listener> stops_;
};

// What a run refused for another's says: the window's box, and a run without a window.
extern const char* const kAnotherRun;
extern const char* const kAnotherRunWithoutWindow;

}  // namespace pressark::app::instance
