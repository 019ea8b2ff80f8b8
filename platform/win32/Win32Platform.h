#pragma once
// The real backend on Windows: SendInput over the virtual screen, the monitors, the session's
// run lock (a named mutex), the performance counter, RegisterHotKey, the message loop. Hotkey
// presses and recorded presses arrive at a message-only window of the GUI thread, display
// changes at a hidden top-level one (a message-only window hears no broadcast), so they reach
// whichever loop is taking messages: the main loop, a run's pump, a modal box.

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <vector>

#include "core/platform/Platform.h"
#include "platform/win32/AbsolutePosition.h"
#include "platform/win32/ReleaseGuard.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32InputHook.h"
#include "platform/win32/Win32Installation.h"

namespace pressark::platform::win32 {

class Win32Platform : public MouseOutput,
                      public RunLock,
                      public Screen,
                      public Clock,
                      public MessagePump,
                      public Hotkeys {
  public:
    // programPath: the program file, whose folder and version resource the installation
    // reads; builtVersion: the version shown when the file has no version resource.
    Win32Platform(std::string programPath, std::string builtVersion);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    Platform platform();
    // The program's window: dialog keys (Tab) in the pump, and the owner of boxes and dialogs.
    void setMainWindow(HWND window);

    void moveTo(std::int32_t x, std::int32_t y) override;
    void press(MouseButton button, std::int32_t x, std::int32_t y) override;
    void release(MouseButton button, std::int32_t x, std::int32_t y) override;
    std::string unavailableReason() override { return {}; }
    std::optional<PixelPoint> pointerPosition() override;
    std::string pointerUnreadableReason() override { return {}; }
    // One run at a time in the session: a run holds a named mutex while it plays, and one of
    // another program (the window, or pressark --play) holding it refuses this one. The run
    // holds the 1 ms timer and reads the monitors and the virtual screen once, for its length.
    std::string tryLock() override;
    void unlock() override;

    int width() override;
    int height() override;
    // EnumDisplayMonitors in screen coordinates, the primary first: a run's as it began (or
    // as screenChanged read them), otherwise as they are now.
    std::vector<PixelRect> monitors() override;
    // The display changed (WM_DISPLAYCHANGE, which reaches the hidden window with or without
    // the program's window): a run reads the monitors and the virtual screen again.
    void screenChanged();

    void sleep(int ms) override;
    std::uint32_t tickCount() override;
    std::int64_t monotonicMicros() override;
    // Waits come within a run (the schedule's slices and holds), which holds the timer at
    // 1 ms (tryLock).
    void sleepUntil(std::int64_t deadlineMicros) override;

    void processMessages() override;
    // Under Wine a pump costs a fraction of a millisecond and now and then several: a run's
    // pumps go ahead of the press's time.
    std::int64_t pumpLeadMicros() override { return 5000; }
    bool waitForMessage(std::int64_t deadlineMicros) override;
    // While held, the pump leaves the paint requests where they are (a run's pump before a
    // click); the window paints once the hold ends (MainWindow::holdRepaints). Loops of their
    // own (a modal box) paint as ever.
    void holdPaints(bool held) { paintsHeld_ = held; }

    // The system knows a hotkey by a global atom of its name: taken at bind, kept while the
    // id is bound (also when the combination is refused), deleted at unbind.
    bool bind(int id, const std::string& name, platform::HotkeyCombo combo) override;
    void unbind(int id) override;
    void setPressHandler(std::function<void(int id)> handler) override;
    std::string unavailableNotice() override { return {}; }  // Windows has global hotkeys

  private:
    static LRESULT CALLBACK messageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void send(DWORD flags, std::int32_t x, std::int32_t y);
    void hotkeyPressed(ATOM atom);

    // The desktop for a run's positions, read when it begins: under Wine each
    // GetSystemMetrics call takes a quarter of a millisecond, and every event sent needs the
    // virtual screen, every entry the monitors.
    struct Desktop {
        VirtualScreen screen;
        std::vector<PixelRect> monitors;
    };
    static Desktop desktopNow();
    std::optional<Desktop> runDesktop_;
    ReleaseGuard guard_;  // started with the first run
    unsigned held_ = 0;   // the buttons down, ReleaseGuard's bits

    HWND messageWindow_ = nullptr;
    HWND displayWindow_ = nullptr;  // hears the display's changes
    HANDLE runMutex_ = nullptr;
    HWND mainWindow_ = nullptr;
    bool paintsHeld_ = false;
    std::function<void(int)> pressHandler_;
    std::map<int, ATOM> atoms_;  // bound id -> the atom the system knows its hotkey by
    LARGE_INTEGER frequency_{};
    Win32Files files_;
    Win32Installation installation_;
    Win32Dialogs dialogs_;
    Win32InputHook hook_;
};

// Dispatches one message as the main loop does: the window's own keys (setKeyFilter), then Tab
// and the dialog keys in the window.
void dispatch(MSG& msg, HWND mainWindow);
// The window's own keys, asked about each message before the dialog keys: true when the filter
// took it. Empty for none.
void setKeyFilter(std::function<bool(const MSG&)> filter);

}  // namespace pressark::platform::win32
