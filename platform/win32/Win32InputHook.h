#pragma once
// System-wide button presses through a low-level mouse hook. The hook lives on a thread of its
// own: Windows silently removes a low-level hook whose thread is busy past its timeout, and the
// GUI thread is busy for seconds while it loads a long list. Presses are queued and the GUI
// thread is told with a message.

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "core/platform/Platform.h"

namespace pressark::platform::win32 {

class Win32InputHook : public InputHook {
  public:
    static constexpr UINT kPressMessage = WM_APP + 1;

    ~Win32InputHook() override;
    void setGuiWindow(HWND window) { guiWindow_ = window; }

    HookHandle installInputHook(std::function<void(const RecordedPress&)> onPress,
                                std::function<void()> onLost) override;
    void removeInputHook(HookHandle hook) override;
    std::string refusalReason() override { return {}; }  // the hook is tried and reports itself
    // On the GUI thread: hands the queued presses to the core.
    void deliverPending();

  private:
    static LRESULT CALLBACK hookProc(int code, WPARAM wParam, LPARAM lParam);
    void stopThread();

    HWND guiWindow_ = nullptr;
    std::thread thread_;
    DWORD threadId_ = 0;
    HookHandle handle_ = 0;
    HookHandle nextHandle_ = 1;
    std::function<void(const RecordedPress&)> onPress_;
    std::mutex mutex_;
    std::deque<RecordedPress> pending_;
};

}  // namespace pressark::platform::win32
