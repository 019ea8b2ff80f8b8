#pragma once
// A button the program holds down through SendInput stays down when the program ends without
// letting it go: ended from outside (TerminateProcess, the task manager) or crashed. Windows
// (and Wine) keep the injected button down until the next real press, and a window under the
// pointer takes the pointer's moves as a drag. So each run's start makes sure a guardian runs:
// the same program file again, with a hidden argument, holding a pipe from the program, which
// tells it the buttons held at every change. When the pipe breaks (the program has ended,
// however), the guardian releases every button still held and ends.

#include <windows.h>

#include <optional>

namespace pressark::platform::win32 {

class ReleaseGuard {
  public:
    // The buttons, one bit each.
    static constexpr unsigned kLeft = 1, kRight = 2, kMiddle = 4;

    ReleaseGuard() = default;
    ~ReleaseGuard();
    ReleaseGuard(const ReleaseGuard&) = delete;
    ReleaseGuard& operator=(const ReleaseGuard&) = delete;

    // Starts the guardian, once: before a run's first press, so that starting it takes nothing
    // from the run's time. Where it cannot be started, the program goes on without.
    void start();
    // The buttons held down now. Tell it before a press is sent and after a release is: the
    // guardian may release a button already up, never miss one that is down.
    void held(unsigned buttons);

  private:
    HANDLE pipe_ = nullptr;
    bool tried_ = false;
};

// Called first in wWinMain: in the guardian's process (the hidden argument), serves the
// program until it ends and gives the exit code; nothing in any other.
std::optional<int> serveReleaseGuard();

}  // namespace pressark::platform::win32
