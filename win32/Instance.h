#pragma once
// Commands for the Pressark running for this user in this session: pressark --start, --stop
// and --capture send their word (the same words as on Linux) to a named pipe the running
// window listens on. The pipe's name holds the session and the user; it is made with a DACL
// that lets only this user in, refuses clients of other machines, and cannot be taken over:
// the window listens only when it made the pipe's first instance.

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

#include "core/commandline/CommandLine.h"
#include "core/view/Command.h"

namespace pressark::win32::instance {

// The window's pipe, or the one a run without a window (pressark --play) takes --stop on.
enum class Pipe { Window, Run };

// \\.\pipe\Ombrix.Pressark.<session>.<user's SID>[.Run]; empty, with why, when the session
// or the user cannot be told.
std::wstring pipeName(std::string* why = nullptr, Pipe which = Pipe::Window);

// Sends one command word to the Pressark running for this user in this session, within 2
// seconds; delivered once it has answered and been told to go on. A stop goes to a --play
// run too.
commandline::Sent send(const std::string& word, std::string* why = nullptr);

// The running window's end. A thread of its own waits on the pipe, so that a client is served
// whatever the window does; each command then reaches onCommand on the thread that made the
// listener, through its message loop (also a run's pumps and a modal box's loop).
class Listener {
  public:
    explicit Listener(std::function<void(view::Command)> onCommand, Pipe which = Pipe::Window);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // False, with why, when the pipe cannot be made (another program holds its name).
    bool listen(std::string* why = nullptr);

  private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void serve();
    void serveClient();

    std::function<void(view::Command)> onCommand_;
    Pipe which_;
    HWND window_ = nullptr;  // message-only, on the listener's maker's thread
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    HANDLE ending_ = nullptr;  // set when the listener ends
    HANDLE io_ = nullptr;      // the overlapped operations' event
    unsigned long session_ = 0;
    std::thread thread_;
};

}  // namespace pressark::win32::instance
