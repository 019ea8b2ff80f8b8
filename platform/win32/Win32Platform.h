#pragma once
// The real backend on Windows: SendInput, the performance counter, RegisterHotKey, the message
// loop. Hotkey presses and recorded presses arrive at a message-only window of the GUI thread,
// so they reach whichever loop is taking messages: the main loop, a run's pump, a modal box.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "Platform.h"
#include "Win32Dialogs.h"
#include "Win32Files.h"
#include "Win32InputHook.h"

namespace platform::win32 {

class Win32Platform : public MouseOutput,
                      public Screen,
                      public Clock,
                      public MessagePump,
                      public Hotkeys {
  public:
    explicit Win32Platform(std::string version);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    Platform platform(const std::string& programPath);
    // The program's window: dialog keys (Tab) in the pump, and the owner of boxes and dialogs.
    void setMainWindow(HWND window);

    void moveTo(std::int32_t ax, std::int32_t ay) override;
    void press(MouseButton button, std::int32_t ax, std::int32_t ay) override;
    void release(MouseButton button, std::int32_t ax, std::int32_t ay) override;
    std::string unavailableReason() override { return {}; }

    int width() override;
    int height() override;

    void sleep(int ms) override;
    std::uint32_t tickCount() override;
    std::int64_t monotonicMicros() override;
    void sleepUntil(std::int64_t deadlineMicros) override;

    void processMessages() override;

    std::uint16_t globalAddAtom(const std::string& name) override;
    void globalDeleteAtom(std::uint16_t atom) override;
    bool registerHotKey(int id, std::uint32_t modifiers, std::uint32_t vk) override;
    void unregisterHotKey(int id) override;
    void setPressHandler(std::function<void(int id)> handler) override;
    std::string unavailableNotice() override { return {}; }  // Windows has global hotkeys

  private:
    static LRESULT CALLBACK messageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void send(DWORD flags, std::int32_t ax, std::int32_t ay);

    HWND messageWindow_ = nullptr;
    HWND mainWindow_ = nullptr;
    std::function<void(int)> pressHandler_;
    LARGE_INTEGER frequency_{};
    Win32Files files_;
    Win32Dialogs dialogs_;
    Win32InputHook hook_;
};

// Dispatches one message as the main loop does: Tab and the dialog keys in the window first.
void dispatch(MSG& msg, HWND mainWindow);

}  // namespace platform::win32
