#include "platform/win32/OtherCopy.h"

#include "core/commandline/Conversation.h"
#include "platform/win32/MessageWindow.h"

namespace pressark::platform::win32 {

namespace {

constexpr const wchar_t* kWindowClass = L"PressarkOtherCopy";
constexpr UINT_PTR kRetryTimer = 1;
// A copy that listens answers within a pump of its loop, a run's 10 ms slice.
constexpr ULONGLONG kStopWaitMs = 500;

}  // namespace

OtherCopy::OtherCopy(ControlPipe other)
    : other_(other), window_(createMessageWindow(kWindowClass, windowProc, this)) {}

OtherCopy::~OtherCopy() {
    if (window_) DestroyWindow(window_);
}

void OtherCopy::stopRuns() {
    sendTo(other_, commandline::kStop, GetTickCount64() + kStopWaitMs);
}

void OtherCopy::retryEvery(int ms, std::function<void()> retry) {
    retry_ = std::move(retry);
    SetTimer(window_, kRetryTimer, static_cast<UINT>(ms), nullptr);
}

void OtherCopy::stopRetrying() {
    KillTimer(window_, kRetryTimer);
}

LRESULT CALLBACK OtherCopy::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kRetryTimer) {
        if (auto* self = ownerOf<OtherCopy>(hwnd)) {
            const auto retry = self->retry_;  // the retry may replace itself
            if (retry) retry();
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace pressark::platform::win32
