#include "platform/win32/Win32InputHook.h"

#include <future>

namespace pressark::platform::win32 {

namespace {
// The hook procedure has no context argument; one hook at a time is all the program makes.
Win32InputHook* active = nullptr;
std::mutex activeMutex;
}  // namespace

Win32InputHook::~Win32InputHook() {
    stopThread();
}

LRESULT CALLBACK Win32InputHook::hookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION &&
        (wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN || wParam == WM_MBUTTONDOWN)) {
        const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        // The primary monitor's top-left corner is the origin of screen coordinates.
        const RecordedPress press{wParam == WM_LBUTTONDOWN   ? MouseButton::Left
                                  : wParam == WM_MBUTTONDOWN ? MouseButton::Middle
                                                             : MouseButton::Right,
                                  info->pt.x, info->pt.y, info->time};
        std::lock_guard lock(activeMutex);
        if (active) {
            bool first = false;
            {
                std::lock_guard queue(active->mutex_);
                first = active->pending_.empty();
                active->pending_.push_back(press);
            }
            if (first) PostMessageW(active->guiWindow_, kPressMessage, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HookHandle Win32InputHook::installInputHook(std::function<void(const RecordedPress&)> onPress,
                                            std::function<void()>) {
    // A hook that Windows drops cannot be noticed; on its own idle thread it is never dropped,
    // so the loss notice is not needed here.
    stopThread();
    onPress_ = std::move(onPress);
    {
        std::lock_guard lock(activeMutex);
        active = this;
    }
    std::promise<bool> installed;
    auto result = installed.get_future();
    thread_ = std::thread([this, &installed] {
        threadId_ = GetCurrentThreadId();
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
        HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, hookProc, GetModuleHandleW(nullptr), 0);
        installed.set_value(hook != nullptr);
        if (!hook) return;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        }
        UnhookWindowsHookEx(hook);
    });
    if (!result.get()) {
        thread_.join();
        std::lock_guard lock(activeMutex);
        active = nullptr;
        return 0;
    }
    handle_ = nextHandle_++;
    return handle_;
}

void Win32InputHook::stopThread() {
    if (!thread_.joinable()) return;
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    std::lock_guard lock(activeMutex);
    active = nullptr;
}

void Win32InputHook::removeInputHook(HookHandle hook) {
    if (hook == 0 || hook != handle_) return;
    stopThread();
    handle_ = 0;
    deliverPending();  // what was recorded before the call still counts
    onPress_ = nullptr;
}

void Win32InputHook::deliverPending() {
    for (;;) {
        RecordedPress press;
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
            press = pending_.front();
            pending_.pop_front();
        }
        if (onPress_) onPress_(press);
    }
}

}  // namespace pressark::platform::win32
