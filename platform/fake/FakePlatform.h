#pragma once
// A recording stand-in for the real platform, for tests: every call is logged as readable
// text ("move 960 540", "press left", "release left", "sleep 10", "pump",
// "bind 1 Ombrix_PK_START 0076") on a virtual clock that sleep advances, and scripted events
// fire at virtual times during the pumps. Moves are logged in the pixels the core gives; a
// press and its release happen where the pointer was moved to. Files are real files.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/hotkeys/OtherCopies.h"
#include "core/platform/Platform.h"
#include "platform/SystemFiles.h"

namespace pressark::platform {

class FakePlatform : public MouseOutput,
                     public RunLock,
                     public Screen,
                     public Clock,
                     public MessagePump,
                     public Hotkeys,
                     public InputHook,
                     public Dialogs,
                     public Installation,
                     public hotkeys::OtherCopies {
  public:
    // The program at programPath: its settings file is pressark.ini beside it.
    Platform platform(const std::string& programPath = "/tmp/pressark-test/pressark");

    // --- the log
    std::vector<std::string> log;
    std::string logText() const;  // lines joined with "\n"
    // The log lines that start with one of the prefixes (for example {"move", "sleep"}).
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
    // How far ahead of a press a run's pumps go (as on a platform whose pumps are slow).
    std::int64_t pumpLeadMs = 0;
    // Delivers what the system has posted (hotkey presses, a lost hook), as an event loop
    // would, without logging a pump.
    void deliverPosted();

    // --- mouse
    std::string mouseUnavailable;  // what unavailableReason() says
    std::string mouseLost;         // what lostReason() says
    // Runs inside unavailableReason, as the desktop's question to the user takes messages
    // there on the real platform (the portal's dialog). A question withdrawn meanwhile is
    // logged as "withdraw question", and unavailableReason then says withdrawnReason.
    std::function<void()> duringQuestion;
    std::string withdrawnReason = "The question was withdrawn.";
    // Where the pointer is: the program's moves take it along, a test moves it as a user does.
    PixelPoint pointer{};
    std::vector<std::uint64_t> pressTimes;  // the virtual time of each press, in order
    std::string pointerUnreadable;          // what pointerUnreadableReason() says; no position then
    // The display's run lock: what tryLock() refuses with (empty: it is free), and how often it
    // is held now.
    std::string runLockRefusal;
    int runLockHeld = 0;

    // --- screen
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::optional<PixelPoint> screenCorner;  // the primary display's place on the desktop
    // The desktop's monitors from the primary's corner; empty: the primary alone, as
    // screenWidth and screenHeight give it.
    std::vector<PixelRect> monitorRects;

    // --- hotkeys
    std::vector<platform::HotkeyCombo> takenCombos;  // held by other programs
    // Posts the press of a combination to the press handler, if it is bound; false if not.
    bool pressHotkey(platform::HotkeyCombo combo);
    std::string hotkeysUnavailable;  // what unavailableNotice() says
    // The combinations the system accepted.
    int boundCount() const { return static_cast<int>(bindings_.size()); }
    // The names the ids hold, from bind (accepted or refused) to unbind, with how many ids
    // hold each: more than 1 means an id was bound again without being unbound first, which
    // on Windows leaks a global atom.
    std::map<std::string, int> heldNames;

    // --- the other copy of the program (hotkeys::OtherCopies), whose channel logs each stop
    // sent to it ("stop the other copy")
    bool otherCopyRunning = false;
    // Lets virtual time pass outside a run, as an idle event loop does: the retries that fall
    // due run, then what the system posted.
    void passTime(std::uint64_t ms);
    bool retrying() const { return retryEveryMs_ > 0; }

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
    std::vector<std::string> dialogStartNames;           // startName each dialog started with
    // Runs while a message box is open (a modal box takes messages on the real platform).
    std::function<void()> duringBox;

    // MouseOutput: "move X Y", "press left|right|middle", "release left|right|middle"
    void moveTo(std::int32_t x, std::int32_t y) override;
    void press(MouseButton button, std::int32_t x, std::int32_t y) override;
    void release(MouseButton button, std::int32_t x, std::int32_t y) override;
    std::string unavailableReason() override;
    void withdrawQuestion() override;
    std::string lostReason() override { return mouseLost; }
    std::optional<PixelPoint> pointerPosition() override;
    std::string pointerUnreadableReason() override { return pointerUnreadable; }
    std::string tryLock() override {
        if (!runLockRefusal.empty()) return runLockRefusal;
        ++runLockHeld;
        return {};
    }
    void unlock() override { --runLockHeld; }
    // Screen
    int width() override { return screenWidth; }
    int height() override { return screenHeight; }
    std::optional<PixelPoint> corner() override { return screenCorner; }
    std::vector<PixelRect> monitors() override {
        return monitorRects.empty() ? Screen::monitors() : monitorRects;
    }
    // Clock
    void sleep(int ms) override;
    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(now); }
    std::int64_t monotonicMicros() override { return static_cast<std::int64_t>(now) * 1000; }
    // Logged as the sleep it amounts to ("sleep 10"), rounded up to whole virtual milliseconds.
    void sleepUntil(std::int64_t deadlineMicros) override;
    // MessagePump
    void processMessages() override;
    std::int64_t pumpLeadMicros() override { return pumpLeadMs * 1000; }
    // Logged as "wait N", the virtual milliseconds it waited: until the deadline, or until the
    // first scripted action due before it, which the next pump runs.
    bool waitForMessage(std::int64_t deadlineMicros) override;
    // Hotkeys
    bool bind(int id, const std::string& name, platform::HotkeyCombo combo) override;
    void unbind(int id) override;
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
    std::optional<std::string> chooseFileToOpen(const FileChoice& choice) override;
    std::optional<std::string> chooseFileToSave(const FileChoice& choice) override;
    // Installation: "make settings folder"; a folder that cannot be made is left so.
    std::string settingsPath() override;
    void makeSettingsFolder() override;
    std::string programVersion() override;
    // OtherCopies: the retries fall due on the virtual clock, at pumps and in passTime.
    bool running() override { return otherCopyRunning; }
    void stopRuns() override;
    void retryEvery(int ms, std::function<void()> retry) override;
    void stopRetrying() override { retryEveryMs_ = 0; }

  private:
    struct Scripted {
        std::uint64_t time;
        std::function<void()> action;
    };
    struct Binding {
        int id;
        platform::HotkeyCombo combo;
    };
    std::optional<std::string> answerFileDialog(const FileChoice& choice, const char* what);
    void runDue();
    void runDueRetries();
    void deliverUnread();

    std::vector<Scripted> scripted_;
    std::deque<std::function<void()>> posted_;
    std::vector<Binding> bindings_;
    std::map<int, std::string> namesOfIds_;
    std::function<void(int)> pressHandler_;
    std::function<void()> retry_;
    std::uint64_t retryEveryMs_ = 0;  // 0: not retrying
    std::uint64_t nextRetry_ = 0;
    std::function<void(const RecordedPress&)> onPress_;
    std::function<void()> onLost_;
    std::deque<RecordedPress> unread_;
    HookHandle hookHandle_ = 0;
    HookHandle nextHandle_ = 1;
    SystemFiles files_;
    std::string programPath_;
    bool withdrawn_ = false;
};

}  // namespace pressark::platform
