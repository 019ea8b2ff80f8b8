#pragma once
// The signals that end a program unless it catches them, but for the crashes: SIGHUP, SIGINT,
// SIGQUIT, SIGPIPE, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
// SIGPWR, SIGSTKFLT and the real-time signals. Each ends this one as a stop does, through the
// event loop at its next pump (one 10 ms slice at most), never between a press and its release.
// The crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) keep their
// default action: no handler can go on after a real one. SIGXFSZ is ignored by the files
// (PosixFiles.h): a write past the file size limit fails and the save says so.

#include <functional>
#include <memory>

#include "platform/posix/EventLoop.h"

namespace pressark::platform::posix {

class EndingSignals {
  public:
    // Catches them, but for one the program was started with ignored (a background job's
    // SIGINT, nohup's SIGHUP): that stays ignored, as shells expect; nor is one taken from a
    // handler that a library put in place. atSignal runs from loop once one has come, for as
    // long as the object lives. Null when they cannot be caught.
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
