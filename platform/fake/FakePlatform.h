#pragma once
// A recording peer of the real platform for tests: every call is logged as readable text
// ("mouse 8001 2184 32768", "sleep 10", "pump") on a virtual clock that sleep advances, and
// scripted events fire at virtual times during the pumps.

#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform.h"

namespace platform {

class FakePlatform : public MouseOutput,
                     public Screen,
                     public Clock,
                     public MessagePump,
                     public Hotkeys,
                     public InputHook,
                     public Dialogs {
  public:
    FakePlatform();

    Platform platform(const std::string& programPath = "/tmp/pressark-test/pressark");

    // --- the log
    std::vector<std::string> log;
    std::string logText() const;  // lines joined with "\n"
    // The log lines that start with one of the prefixes (for example {"mouse", "sleep"}).
    std::vector<std::string> logOf(const std::vector<std::string>& prefixes) const;
    void clearLog() { log.clear(); }

    // --- virtual time and scripted events
    std::uint64_t now = 0;  // virtual milliseconds
    // Runs action at the first pump at or after virtual time ms.
    void at(std::uint64_t ms, std::function<void()> action);
    // Runs action at the next pump.
    void atNextPump(std::function<void()> action) { at(now, std::move(action)); }
    // Runs at every pump, after the scripted actions that are due.
    std::function<void()> everyPump;

    // --- screen
    int screenWidth = 1920;
    int screenHeight = 1080;

    // --- hotkeys
    std::vector<std::pair<std::uint32_t, std::uint32_t>>
        takenCombos;  // (modifiers, vk) held elsewhere
    // Posts a HotkeyEvent to the window that registered the combination, if any.
    bool pressHotkey(std::uint32_t modifiers, std::uint32_t vk);
    int registeredCount() {
        dropDestroyedWindows();
        return static_cast<int>(registrations_.size());
    }
    std::map<std::string, std::pair<std::uint16_t, int>> atoms;  // name -> (atom, count)

    // --- input hook
    bool refuseHook = false;
    bool hookInstalled() const { return hookHandle_ != 0; }
    // Calls the installed procedure for a button event, as the system would.
    void recordEvent(std::uint32_t message, std::uint32_t x, std::uint32_t y);
    // The system drops the hook and posts the cancel notice to the application.
    void cancelHook();

    // --- dialogs
    std::vector<std::string> boxes;  // "error: text", "warning: text", "failure <title>: text"
    std::deque<std::optional<std::string>> fileAnswers;  // next dialog's answer; nullopt cancels
    std::vector<std::string> dialogStartNames;           // fileName each dialog started with
    // Runs while a message box is open (a modal box pumps messages on the real platform).
    std::function<void()> duringBox;

    // MouseOutput
    void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) override;
    // Screen
    int width() override { return screenWidth; }
    int height() override { return screenHeight; }
    // Clock
    void sleep(int ms) override;
    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(now); }
    std::int64_t monotonicMicros() override { return static_cast<std::int64_t>(now) * 1000; }
    // Logged as the sleep it amounts to ("sleep 10"), rounded up to whole virtual milliseconds.
    void sleepUntil(std::int64_t deadlineMicros) override;
    // MessagePump
    void processMessages() override;
    // Hotkeys
    std::uint16_t globalAddAtom(const std::string& name) override;
    void globalDeleteAtom(std::uint16_t atom) override;
    bool registerHotKey(QObject* window, int id, std::uint32_t modifiers,
                        std::uint32_t vk) override;
    void unregisterHotKey(QObject* window, int id) override;
    // InputHook
    HookHandle setWindowsHookEx(HookProc proc) override;
    std::intptr_t callNextHookEx(HookHandle hook, int code, std::uintptr_t wParam,
                                 const EventMsg* msg) override;
    void unhookWindowsHookEx(HookHandle hook) override;
    // Dialogs
    void messageBox(const std::string& text, BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    bool executeOpen(FileDialogState& state) override;
    bool executeSave(FileDialogState& state) override;

  private:
    struct Scripted {
        std::uint64_t time;
        std::function<void()> action;
    };
    struct Registration {
        QPointer<QObject> window;  // a destroyed window's hotkeys go with it
        int id;
        std::uint32_t modifiers;
        std::uint32_t vk;
    };
    void dropDestroyedWindows();
    bool answerFileDialog(FileDialogState& state, const char* what);
    void runDue();

    std::vector<Scripted> scripted_;
    std::vector<Registration> registrations_;
    std::uint16_t nextAtom_ = 0xC000;
    HookProc hookProc_;
    HookHandle hookHandle_ = 0;
    HookHandle nextHandle_ = 1;
};

}  // namespace platform
