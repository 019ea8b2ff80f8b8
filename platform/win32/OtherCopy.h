#pragma once
// The other copy of the program in this session, from this one (the core's
// hotkeys::OtherCopies on Windows): the window reaches a --play run on the run's pipe, and a
// --play run the window on the window's. The retries are a timer of a message-only window,
// so they come in whichever loop of the thread takes messages.

#include <windows.h>

#include <functional>

#include "core/hotkeys/OtherCopies.h"
#include "platform/win32/ControlPipe.h"

namespace pressark::platform::win32 {

class OtherCopy : public hotkeys::OtherCopies {
  public:
    explicit OtherCopy(ControlPipe other);  // on the GUI thread
    ~OtherCopy() override;
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool running() override { return listening(other_); }
    // Given up after a short time: the stop a hotkey press sends holds up this copy's loop
    // until the other copy answers.
    void stopRuns() override;
    void retryEvery(int ms, std::function<void()> retry) override;
    void stopRetrying() override;

  private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    ControlPipe other_;
    std::function<void()> retry_;
    HWND window_ = nullptr;
};

}  // namespace pressark::platform::win32
