#pragma once
// The serving end of a claim's control socket (ControlSocket.h), on the program's event loop.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/commandline/Conversation.h"
#include "platform/posix/EventLoop.h"

namespace pressark::platform::posix {

// Serves the clients of a claim's socket: a few at once, each for a short time, each of this
// user only. check answers a command (why it is not taken; empty when it is); run runs it once
// its client has said go.
class CommandListener {
  public:
    using Check = commandline::ServedCommand::Check;
    using Run = std::function<void(const std::string& word)>;
    static constexpr std::size_t kMaxClients = 8;
    static constexpr int kClientMs = 1000;  // a client that has not ended by then is dropped

    CommandListener(EventLoop& loop, int socket, Check check, Run run);
    ~CommandListener();
    CommandListener(const CommandListener&) = delete;
    CommandListener& operator=(const CommandListener&) = delete;

  private:
    struct Client;
    void accept();
    void read(int fd);
    void drop(int fd);
    void dropIdle();
    void resume();

    EventLoop& loop_;
    int fd_;
    Check check_;
    Run run_;
    std::unique_ptr<EventLoop::Watch> server_;
    std::map<int, std::unique_ptr<Client>> clients_;
    std::unique_ptr<EventLoop::Timer> idle_;
    std::unique_ptr<EventLoop::Timer> retry_;  // accepting again after the process ran out of
                                               // descriptors
};

}  // namespace pressark::platform::posix
