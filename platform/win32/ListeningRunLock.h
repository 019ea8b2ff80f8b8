#pragma once
// One run at a time in the session, for a run without a window (pressark --play): the
// session's run lock (Win32Platform's), and once it is held, the run's own pipe, on which
// pressark --stop reaches the run.

#include <functional>
#include <string>

#include "core/platform/Platform.h"
#include "platform/win32/ControlPipe.h"

namespace pressark::platform::win32 {

// onStop runs on the GUI thread, through its message loop, when a stop comes. A pipe that
// cannot be made is told in a warning box of dialogs; the run plays on.
class ListeningRunLock : public RunLock {
  public:
    ListeningRunLock(RunLock& lock, std::function<void()> onStop, Dialogs& dialogs);
    std::string tryLock() override;
    void unlock() override { lock_.unlock(); }

  private:
    RunLock& lock_;
    Dialogs& dialogs_;
    ControlPipeListener stops_;
};

}  // namespace pressark::platform::win32
