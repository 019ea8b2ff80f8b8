#pragma once
// A console's stop events end a run as Linux's ending signals do, with the exit code of the
// signal each stands for: Ctrl+C as SIGINT (130), Ctrl+Break as SIGQUIT, the keyboard's other
// stop (131), the console closed as SIGHUP, its terminal gone (129). The system calls the
// handler on a thread of its own: it keeps the code and posts a message to a message-only
// window of the watching thread, so the stop reaches that thread through its message loop (a
// run's pumps), as a hotkey or a pipe's command does.

#include <windows.h>

#include <functional>

namespace pressark::platform::win32 {

class ConsoleSignals {
  public:
    // One for the process, from now on: the first stop event reaches onStop on this thread. Started
    // with Ctrl+C ignored (by a program that ignores it, start /b, a new process group), as a
    // shell's background job is, the process keeps it ignored: that attribute is inherited,
    // and the system then calls the handler for Ctrl+Break and the close only.
    explicit ConsoleSignals(std::function<void()> onStop);
    // What it watched has ended: a console close may end the process now. The handler stays
    // for the process's life; a stop event after this ends nothing.
    ~ConsoleSignals();
    ConsoleSignals(const ConsoleSignals&) = delete;
    ConsoleSignals& operator=(const ConsoleSignals&) = delete;

    // The exit code of the first stop event (130, 131, 129), or 0 while none came.
    int exitCode() const;

  private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void()> onStop_;
    HWND window_ = nullptr;
};

}  // namespace pressark::platform::win32
