#include "platform/win32/ConsoleSignals.h"

#include <atomic>

#include "core/commandline/CommandLine.h"
#include "platform/win32/MessageWindow.h"

namespace pressark::platform::win32 {

namespace {

constexpr UINT kStopMessage = WM_APP + 1;
constexpr const wchar_t* kWindowClass = L"PressarkConsoleSignals";

// The handler's state, which it reads on the system's thread, also once the watcher is gone.
std::atomic<int> stopCode{0};
std::atomic<HWND> watcher{nullptr};
HANDLE watchEnded = nullptr;  // never closed: a console close may be waiting on it

BOOL WINAPI onConsoleControl(DWORD event) {
    int code = 0;
    switch (event) {
        case CTRL_C_EVENT:
            code = commandline::exitCodeOfSignal(2);
            break;
        case CTRL_BREAK_EVENT:
            code = commandline::exitCodeOfSignal(3);
            break;
        case CTRL_CLOSE_EVENT:
            code = commandline::exitCodeOfSignal(1);
            break;
        default:
            return FALSE;
    }
    int none = 0;
    if (stopCode.compare_exchange_strong(none, code))
        if (const HWND window = watcher.load()) PostMessageW(window, kStopMessage, 0, 0);
    // The system ends the process when this returns from a close: not before the run has let
    // go of its button (it waits 5 s at most).
    if (event == CTRL_CLOSE_EVENT) WaitForSingleObject(watchEnded, 4000);
    return TRUE;
}

}  // namespace

ConsoleSignals::ConsoleSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    window_ = createMessageWindow(kWindowClass, windowProc, this);
    watcher = window_;
    watchEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Adding a handler leaves an inherited "Ctrl+C ignored" as it is.
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

ConsoleSignals::~ConsoleSignals() {
    watcher = nullptr;
    DestroyWindow(window_);
    SetEvent(watchEnded);
}

int ConsoleSignals::exitCode() const {
    return stopCode.load();
}

LRESULT CALLBACK ConsoleSignals::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStopMessage) {
        if (auto* self = ownerOf<ConsoleSignals>(hwnd)) self->onStop_();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace pressark::platform::win32
