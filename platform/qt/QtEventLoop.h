#pragma once
// Qt's event loop for the POSIX pieces that serve it (the control socket's listener, the
// signals): descriptors through QSocketNotifier, timers through QTimer. Needs the
// application object.

#include "platform/posix/EventLoop.h"

namespace pressark::platform::qt {

class QtEventLoop : public posix::EventLoop {
  public:
    std::unique_ptr<Watch> watchReadable(int fd, std::function<void()> readable) override;
    std::unique_ptr<Timer> timer(bool singleShot, std::function<void()> timeout) override;
};

}  // namespace pressark::platform::qt
