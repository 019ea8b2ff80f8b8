#pragma once
// The other copy of the program that this user may run beside this one on the display (on
// Windows: in the session): the window beside a run without a window (pressark --play). Both
// bind the stop hotkey, and the system gives a combination to one program only, the first to
// ask. Each copy reaches the other through the other's control channel (the window's socket
// or pipe, or the run's); the program's entry gives the one it has.

#include <functional>

namespace pressark::hotkeys {

class OtherCopies {
  public:
    virtual ~OtherCopies() = default;
    // Whether another copy listens on its channel now. A copy holds its stop hotkey only
    // while its channel is open, so when none listens, a combination refused to this one is
    // another program's.
    virtual bool running() = 0;
    // Sends the other copy a stop, as pressark --stop does; nothing when none is running.
    virtual void stopRuns() = 0;
    // Calls retry every ms through the event loop (a run's pumps and modal boxes included)
    // until stopRetrying. A new call replaces the retry.
    virtual void retryEvery(int ms, std::function<void()> retry) = 0;
    virtual void stopRetrying() = 0;
};

}  // namespace pressark::hotkeys
