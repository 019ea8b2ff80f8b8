#pragma once
// The services the program takes from the system, one interface per capability.
// platform/x11 implements them for real; platform/fake records them for tests.

#include <cstdint>
#include <functional>
#include <string>

class QObject;

namespace platform {

// Mouse event words of the synthetic input call.
inline constexpr std::uint32_t MOUSEEVENTF_MOVE = 0x0001;
inline constexpr std::uint32_t MOUSEEVENTF_LEFTDOWN = 0x0002;
inline constexpr std::uint32_t MOUSEEVENTF_LEFTUP = 0x0004;
inline constexpr std::uint32_t MOUSEEVENTF_RIGHTDOWN = 0x0008;
inline constexpr std::uint32_t MOUSEEVENTF_RIGHTUP = 0x0010;
inline constexpr std::uint32_t MOUSEEVENTF_ABSOLUTE = 0x8000;

class MouseOutput {
  public:
    virtual ~MouseOutput() = default;
    // With MOUSEEVENTF_ABSOLUTE, dx and dy 0..65535 span the primary display.
    virtual void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) = 0;
};

class Screen {
  public:
    virtual ~Screen() = default;
    // The primary display's size in physical pixels, read afresh on every call.
    virtual int width() = 0;
    virtual int height() = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual void sleep(int ms) = 0;
    // Milliseconds since the system started, modulo 2^32 (the clock X.Org stamps events with).
    virtual std::uint32_t tickCount() = 0;
    // The same monotonic clock in microseconds, and a sleep until a moment on it (returns at
    // once when that moment has passed): a schedule kept against deadlines does not drift.
    virtual std::int64_t monotonicMicros() = 0;
    virtual void sleepUntil(std::int64_t deadlineMicros) = 0;
};

class MessagePump {
  public:
    virtual ~MessagePump() = default;
    // Dispatches everything pending and returns.
    virtual void processMessages() = 0;
};

// Modifier mask of a hotkey registration.
inline constexpr std::uint32_t MOD_ALT = 1;
inline constexpr std::uint32_t MOD_CONTROL = 2;
inline constexpr std::uint32_t MOD_SHIFT = 4;

class Hotkeys {
  public:
    virtual ~Hotkeys() = default;
    // Global atoms: a counted name table, ids from 0xC000 up.
    virtual std::uint16_t globalAddAtom(const std::string& name) = 0;
    virtual void globalDeleteAtom(std::uint16_t atom) = 0;
    // Binds a combination (virtual-key code, MOD_* mask) to the window under id. Each press
    // posts a HotkeyEvent(id) to the window. False when the combination is taken, also by
    // this process.
    virtual bool registerHotKey(QObject* window, int id, std::uint32_t modifiers,
                                std::uint32_t vk) = 0;
    virtual void unregisterHotKey(QObject* window, int id) = 0;
};

// The record the input hook hands to its procedure for each input event.
struct EventMsg {
    std::uint32_t message = 0;
    std::uint32_t paramL = 0;  // screen X of the pointer, relative to the primary display
    std::uint32_t paramH = 0;  // screen Y
    std::uint32_t time = 0;    // the event's own time stamp, on the tickCount() clock
    std::uint32_t hwnd = 0;
};
inline constexpr int HC_ACTION = 0;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;

using HookHandle = std::uintptr_t;  // 0 is the null handle
using HookProc = std::function<std::intptr_t(int code, std::uintptr_t wParam, const EventMsg*)>;

class InputHook {
  public:
    virtual ~InputHook() = default;
    // Installs a system-wide recording hook; 0 when refused. The procedure is called on the
    // GUI thread. When the hook is lost without our asking, a CancelJournalEvent is posted
    // to the application object.
    virtual HookHandle setWindowsHookEx(HookProc proc) = 0;
    virtual std::intptr_t callNextHookEx(HookHandle hook, int code, std::uintptr_t wParam,
                                         const EventMsg* msg) = 0;
    virtual void unhookWindowsHookEx(HookHandle hook) = 0;
};

enum class BoxKind { Error, Warning };

// A file dialog's settings and the name last chosen in it.
struct FileDialogState {
    std::string filter;      // "CSV Files (*.csv)"
    std::string defaultExt;  // "csv", added to a name typed without one
    std::string fileName;    // where the dialog starts; the chosen name afterwards
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Modal box with one OK button: error kind titled "Error", warning kind titled "Warning".
    virtual void messageBox(const std::string& text, BoxKind kind) = 0;
    // A failure that left an event handler: titled with the application title, error icon.
    virtual void failureReport(const std::string& title, const std::string& text) = 0;
    // True with state.fileName set to the chosen name; false when cancelled.
    virtual bool executeOpen(FileDialogState& state) = 0;
    virtual bool executeSave(FileDialogState& state) = 0;
};

// Everything the main window takes from the system, passed to its constructor.
struct Platform {
    MouseOutput& mouse;
    Screen& screen;
    Clock& clock;
    MessagePump& pump;
    Hotkeys& hotkeys;
    InputHook& hook;
    Dialogs& dialogs;
    std::string programPath;  // full path of the program file
};

}  // namespace platform
