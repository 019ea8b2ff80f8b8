#pragma once
// The other copy of the program on this display, from this one (the core's
// hotkeys::OtherCopies on Linux): the window reaches a --play run on the run's socket, and a
// --play run the window on the window's. The retries are a timer of the event loop.

#include <functional>
#include <memory>
#include <string>

#include "core/hotkeys/OtherCopies.h"
#include "platform/posix/EventLoop.h"

namespace pressark::platform::posix {

class OtherCopy : public hotkeys::OtherCopies {
  public:
    enum class Kind { Window, Run };  // the other copy's
    OtherCopy(EventLoop& loop, Kind other);

    bool running() override;
    // Given up after a short time: the stop a hotkey press sends holds up this copy's loop
    // until the other copy answers.
    void stopRuns() override;
    void retryEvery(int ms, std::function<void()> retry) override;
    void stopRetrying() override { timer_->stop(); }

  private:
    std::string path() const;

    Kind other_;
    std::function<void()> retry_;
    std::unique_ptr<EventLoop::Timer> timer_;
};

}  // namespace pressark::platform::posix
