#pragma once
// One run at a time on the display's pointer (the core's RunLock on Linux): a run holds the
// display's run lock while it plays, and one of another program holding it refuses this one.
// A run without a window (pressark --play) also listens on the lock's socket for
// pressark --stop while it holds it. The lock counts its takes: a --play takes it before the
// desktop may ask the user for the pointer, so that pressark --stop reaches it meanwhile, and
// its run takes it again.

#include <functional>
#include <memory>
#include <string>

#include "core/platform/Platform.h"
#include "platform/posix/CommandListener.h"
#include "platform/posix/ControlSocket.h"
#include "platform/posix/EventLoop.h"

namespace pressark::platform::posix {

class DisplayRunLock : public RunLock {
  public:
    // The window's runs: the lock alone.
    DisplayRunLock() = default;
    // A run without a window, whose --stop is served on loop: onStop runs when
    // pressark --stop reaches it; warn tells the user that the socket could not be made.
    DisplayRunLock(EventLoop& loop, std::function<void()> onStop,
                   std::function<void(const std::string&)> warn)
        : loop_(&loop), onStop_(std::move(onStop)), warn_(std::move(warn)) {}
    std::string tryLock() override;
    void unlock() override;

  private:
    Claim claim_{Claim::Kind::Run};
    EventLoop* loop_ = nullptr;
    std::function<void()> onStop_;
    std::function<void(const std::string&)> warn_;
    std::unique_ptr<CommandListener> stops_;
    int takes_ = 0;  // tryLocks that gave empty and have had no unlock yet
};

}  // namespace pressark::platform::posix
