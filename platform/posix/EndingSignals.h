#pragma once
// The signals that end a program unless it catches them (SIGHUP, SIGINT, SIGQUIT, SIGPIPE,
// SIGTERM): each ends this one as a stop does, through the event loop at its next pump (one
// 10 ms slice at most), never between a press and its release.

#include <functional>
#include <memory>

#include "platform/posix/EventLoop.h"

namespace pressark::platform::posix {

class EndingSignals {
  public:
    // Catches them, but for one the program was started with ignored (a background job's
    // SIGINT, nohup's SIGHUP): that stays ignored, as shells expect. atSignal runs from loop
    // once one has come, for as long as the object lives. Null when they cannot be caught.
    static std::unique_ptr<EndingSignals> caught(EventLoop& loop, std::function<void()> atSignal);
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // The first that came, which gives the exit code; 0 while none has.
    static int first();

  private:
    EndingSignals() = default;
    std::unique_ptr<EventLoop::Watch> watch_;
};

}  // namespace pressark::platform::posix
