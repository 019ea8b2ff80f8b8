#pragma once
// One Pressark per user and display: the window listens on a local socket in the user's own
// runtime folder ($XDG_RUNTIME_DIR when it is the user's alone, mode 0700; a private folder
// under the temporary folder otherwise), and a second start, or pressark --start/--stop/
// --capture, sends it a command there instead of opening a window of its own. A run without
// a window (pressark --play) listens for --stop on a socket of its own. Each socket is made
// while holding a lock of the same name, so that two starts at once never both take it.
// Both ends check that the other runs as the same user. The serving end is CommandListener.h.

#include <cstdint>
#include <string>

#include "core/commandline/CommandLine.h"

namespace pressark::platform::posix {

using commandline::Sent;

// The window's socket, and a --play run's; empty, with why, when there is no safe place.
std::string socketPath(std::string* why = nullptr);
std::string runSocketPath(std::string* why = nullptr);

// Sends one command to the Pressark running for this user on this display, within 2 seconds;
// a stop goes to a --play run too.
Sent send(const std::string& command, std::string* why = nullptr);

// A second start's side of the window's claim: brings the window that holds it to the
// front, waiting for it 2 seconds at most (it may hold the claim and be starting). The
// desktop's activation token of this start (XDG_ACTIVATION_TOKEN), where it gave one, goes
// with the command ("raise TOKEN"): on Wayland only a token lets the window take the front.
// One too long for the conversation's line, or with blanks, stays behind.
Sent raiseRunning(std::string* why, const std::string& activationToken = {});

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
    Result take(bool listen, std::string* why = nullptr);
    void release();
    // The listening socket; -1 when none.
    int socket() const { return socket_; }

  private:
    Kind kind_;
    int lock_ = -1;
    int socket_ = -1;
    std::string socketPath_;
};

// For both ends of a conversation: the user the other end of a connected socket runs as (-1
// when it cannot be told), and the monotonic clock in milliseconds that deadlines are kept on.
long peerUser(int fd);
std::int64_t nowMs();

}  // namespace pressark::platform::posix
