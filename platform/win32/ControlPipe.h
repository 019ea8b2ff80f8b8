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

namespace pressark::platform::win32 {

// The window's pipe, or the one a run without a window (pressark --play) takes --stop on.
enum class ControlPipe { Window, Run };

// \\.\pipe\Ombrix.Pressark.<session>.<user's SID>[.Run]; empty, with why, when the session
// or the user cannot be told.
std::wstring controlPipeName(std::string* why = nullptr, ControlPipe which = ControlPipe::Window);

// Sends one command word to the Pressark running for this user in this session, within 2
// seconds; delivered once it has answered and been told to go on. A stop goes to a --play
// run too.
commandline::Sent sendCommand(const std::string& word, std::string* why = nullptr);

// One conversation with the Pressark listening on that pipe alone, ended by the deadline (on
// GetTickCount64).
commandline::Sent sendTo(ControlPipe which, const std::string& word, ULONGLONG deadline,
                         std::string* why = nullptr);
// Whether a Pressark of this user listens on that pipe now; nothing is said to it.
bool listening(ControlPipe which);

// The running window's end. A thread of its own waits on the pipe, so that a client is served
// whatever the window does; each command then reaches onCommand on the thread that made the
// listener, through its message loop (also a run's pumps and a modal box's loop).
class ControlPipeListener {
  public:
    explicit ControlPipeListener(std::function<void(view::Command)> onCommand,
                                 ControlPipe which = ControlPipe::Window);
    ~ControlPipeListener();
    ControlPipeListener(const ControlPipeListener&) = delete;
    ControlPipeListener& operator=(const ControlPipeListener&) = delete;

    // False, with why, when the pipe cannot be made (another program holds its name).
    bool listen(std::string* why = nullptr);

  private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void serve();
    void serveClient();

    std::function<void(view::Command)> onCommand_;
    ControlPipe which_;
    HWND window_ = nullptr;  // message-only, on the listener's maker's thread
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    HANDLE ending_ = nullptr;  // set when the listener ends
    HANDLE io_ = nullptr;      // the overlapped operations' event
    unsigned long session_ = 0;
    std::thread thread_;
};

}  // namespace pressark::platform::win32
