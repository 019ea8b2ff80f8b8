#pragma once
// What the POSIX pieces that serve the program's event loop need of it (the control socket's
// listener, the signals): a call when a descriptor can be read, and calls after a time. The
// loop is the front end's; platform/qt gives Qt's.

#include <functional>
#include <memory>

namespace pressark::platform::posix {

class EventLoop {
  public:
    // Watching one descriptor, for as long as the watch lives. It goes before its descriptor
    // is closed; it may go inside its own call.
    class Watch {
      public:
        virtual ~Watch() = default;
        virtual void setEnabled(bool enabled) = 0;
    };
    class Timer {
      public:
        virtual ~Timer() = default;
        // Calls after ms, and every ms after that unless the timer is single-shot.
        virtual void start(int ms) = 0;
        virtual void stop() = 0;
        virtual bool isActive() const = 0;
    };

    virtual ~EventLoop() = default;
    // readable runs from the loop whenever fd can be read while the watch is enabled (it is
    // at first).
    virtual std::unique_ptr<Watch> watchReadable(int fd, std::function<void()> readable) = 0;
    // A timer that is not running yet.
    virtual std::unique_ptr<Timer> timer(bool singleShot, std::function<void()> timeout) = 0;
};

}  // namespace pressark::platform::posix
