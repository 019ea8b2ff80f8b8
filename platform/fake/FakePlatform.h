#pragma once
// A recording stand-in for the real platform, for tests: every call is logged as readable
// text ("mouse 8001 2184 32768", "sleep 10", "pump") on a virtual clock that sleep advances,
// and scripted events fire at virtual times during the pumps. Mouse events are logged with
// the words of the synthetic-input call that absolute pointer input takes on Windows (move
// 8001, left down 8002, left up 8004, right down 8008, right up 8010). Files are real files.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform.h"
#include "SystemFiles.h"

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
    // Delivers what the system has posted (hotkey presses, a lost hook), as an event loop
    // would, without logging a pump.
    void deliverPosted();

    // --- mouse
    std::string mouseUnavailable;  // what unavailableReason() says

    // --- screen
    int screenWidth = 1920;
    int screenHeight = 1080;

    // --- hotkeys
    std::vector<std::pair<std::uint32_t, std::uint32_t>>
        takenCombos;  // (modifiers, vk) held elsewhere
    // Posts the press of a combination to the press handler, if it is registered.
    bool pressHotkey(std::uint32_t modifiers, std::uint32_t vk);
    std::string hotkeysUnavailable;  // what unavailableNotice() says
    int registeredCount() const { return static_cast<int>(registrations_.size()); }
    std::map<std::string, std::pair<std::uint16_t, int>> atoms;  // name -> (atom, count)

    // --- input hook
    bool refuseHook = false;
    std::string hookUnavailable;  // what refusalReason() says
    bool hookInstalled() const { return hookHandle_ != 0; }
    // The hook sees a press now and hands it on at once, as at a wake-up of the event loop.
    void recordPress(MouseButton button, std::int32_t x, std::int32_t y);
    // The system has recorded a press that the program has not read yet: it is handed on at
    // the next delivery, or when the hook is removed.
    void recordPressUnread(MouseButton button, std::int32_t x, std::int32_t y);
    // The system drops the hook and posts the lost notice.
    void cancelHook();

    // --- dialogs
    std::vector<std::string> boxes;  // "error: text", "warning: text", "failure <title>: text"
    std::deque<std::optional<std::string>> fileAnswers;  // next dialog's answer; nullopt cancels
    std::vector<std::string> dialogStartNames;           // fileName each dialog started with
    // Runs while a message box is open (a modal box takes messages on the real platform).
    std::function<void()> duringBox;

    // MouseOutput
    void moveTo(std::int32_t ax, std::int32_t ay) override;
    void press(MouseButton button, std::int32_t ax, std::int32_t ay) override;
    void release(MouseButton button, std::int32_t ax, std::int32_t ay) override;
    std::string unavailableReason() override { return mouseUnavailable; }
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
    bool registerHotKey(int id, std::uint32_t modifiers, std::uint32_t vk) override;
    void unregisterHotKey(int id) override;
    void setPressHandler(std::function<void(int id)> handler) override;
    std::string unavailableNotice() override { return hotkeysUnavailable; }
    // InputHook
    HookHandle installInputHook(std::function<void(const RecordedPress&)> onPress,
                                std::function<void()> onLost) override;
    void removeInputHook(HookHandle hook) override;
    std::string refusalReason() override { return hookUnavailable; }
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
        int id;
        std::uint32_t modifiers;
        std::uint32_t vk;
    };
    bool answerFileDialog(FileDialogState& state, const char* what);
    void runDue();
    void mouse(std::uint32_t word, std::int32_t ax, std::int32_t ay);
    void deliverUnread();

    std::vector<Scripted> scripted_;
    std::deque<std::function<void()>> posted_;
    std::vector<Registration> registrations_;
    std::function<void(int)> pressHandler_;
    std::uint16_t nextAtom_ = 0xC000;
    std::function<void(const RecordedPress&)> onPress_;
    std::function<void()> onLost_;
    std::deque<RecordedPress> unread_;
    HookHandle hookHandle_ = 0;
    HookHandle nextHandle_ = 1;
    SystemFiles files_;
};

}  // namespace platform
