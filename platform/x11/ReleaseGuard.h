#pragma once
// A button the program holds down through XTest stays down on the X server when the program
// ends without letting it go: killed (SIGKILL) or crashed (SIGSEGV, SIGABRT...), which no
// handler of its own can act on. So the program starts a guardian with its first run: the
// same program file again, with a hidden argument, in a session of its own, holding its own
// connection to the display and a socket from the program, which tells it the buttons held
// down at every change. When that socket closes (the program has ended, however), the
// guardian releases every button still held and ends.

#include <optional>
#include <string>

namespace pressark::platform::x11 {

class ReleaseGuard {
  public:
    // display: the X display's name, as the program's own connection has it.
    explicit ReleaseGuard(std::string display) : display_(std::move(display)) {}
    ~ReleaseGuard();
    ReleaseGuard(const ReleaseGuard&) = delete;
    ReleaseGuard& operator=(const ReleaseGuard&) = delete;

    // Starts the guardian, once; where it cannot be started, the program goes on without.
    void start();
    // The X buttons held down now, one bit each (bit 0: button 1). Tell it before a press
    // reaches the server and after a release has: the guardian may release a button that is
    // already up, which the server ignores, but never misses one that is down.
    void held(unsigned buttons);

  private:
    std::string display_;
    int socket_ = -1;
    bool tried_ = false;
};

// Called first in main: in the guardian's process (the hidden argument), serves the program
// until it ends and gives the exit code; nothing in any other.
std::optional<int> serveReleaseGuard(int argc, char** argv);

}  // namespace pressark::platform::x11
