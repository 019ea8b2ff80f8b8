#include "platform/win32/ListeningRunLock.h"

namespace pressark::platform::win32 {

ListeningRunLock::ListeningRunLock(RunLock& lock, std::function<void()> onStop, Dialogs& dialogs)
    : lock_(lock),
      dialogs_(dialogs),
      stops_(
          [onStop = std::move(onStop)](view::Command command) {
              if (command == view::Command::StopPlayback) onStop();
          },
          ControlPipe::Run) {}

std::string ListeningRunLock::tryLock() {
    if (std::string why = lock_.tryLock(); !why.empty()) return why;
    std::string why;
    if (!stops_.listen(&why))
        dialogs_.messageBox("pressark --stop will not reach this run: " + why, BoxKind::Warning);
    return {};
}

}  // namespace pressark::platform::win32
