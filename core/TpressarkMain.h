#pragma once
// The program's engine: all run-time state and every rule, with no toolkit and no system
// underneath but the platform and view interfaces. A front end shows it through view::View
// and calls the handlers below when the user acts; the names are those of the commands the
// window offers (startBtnClick is the Start button, WMHotKey a hotkey press), so a behaviour
// is found with one search. The handlers are defined beside their subsystem:
//   TpressarkMain.cpp             start-up, close, the tray's commands, failure reports
//   clicklist/                    entries, editing, the click list file
//   playback/PlaybackHandlers     startBtnClick
//   hotkeys/HotkeyHandlers        registration and routing
//   capture/CaptureHandlers       the capture toggle and captured clicks

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "ClickList.h"
#include "Platform.h"
#include "View.h"

class TLocalOptions;

class TpressarkMain : private clicklist::ClickListObserver {
  public:
    // The front end builds its view around the engine (the list's rows live here), then runs
    // FormCreate.
    TpressarkMain(platform::Platform platform, view::View& view);
    ~TpressarkMain() override;  // runs FormDestroy
    TpressarkMain(const TpressarkMain&) = delete;
    TpressarkMain& operator=(const TpressarkMain&) = delete;

    // The rows of the list, which a view shows.
    clicklist::ClickList clicksList;

    // What the engine is doing, for a front end that shows it.
    struct State {
        bool stopRequested = false;
        int stopPresses = 0;  // every stop request counts: a load ends at one made during it
        bool capturing = false;
        bool hotkeysNoticeShown = false;
        platform::HookHandle hookHandle = 0;
        std::int32_t startAtom = 0;
        std::int32_t stopAtom = 0;
        std::int32_t captureAtom = 0;
        int advancedCaptureBtnTag = 0;  // 0: the button offers to start a capture, 1: to stop
        int playbackDepth = 0;          // runs on the call stack, nested through the pumps
        bool windowClosed = false;      // ends every run at its next check
    };
    const State& state() const { return state_; }
    TLocalOptions& options() const { return *localOptions; }

    // --- window life
    void FormCreate();
    // The window was shown; programmatic: by the program rather than the window system.
    void windowShown(bool programmatic);
    void FormShow();
    // The user or the program asks to close the window: true when it may close. Runs
    // FormClose; a failure is reported and the window closes all the same.
    bool closeRequested();
    void FormClose();  // throws, after the rest of the close, when the settings cannot be written
    void FormDestroy();
    void Restore1Click();
    void Exit1Click();
    void minimizeOnStartCheckBoxClick();

    // --- click list (clicklist/)
    bool AddClickEntry(const std::string& x, const std::string& y, const std::string& clickType,
                       const std::string& delay);
    void addBtnClick();
    void updateBtnClick();
    void deleteClickBtnClick();
    void moveUpBtnClick();
    void moveDownBtnClick();
    void clearListBtnClick();
    void clicksListChange();
    void saveToFileBtnClick();
    void loadFromFileBtnClick();

    // --- playback (playback/)
    void startBtnClick();
    // What the stop hotkey does: a run ends at its next stop check, a load at its next box.
    void requestStop();
    // Reads a click list file into the list for a run without a window: every invalid or
    // refused line is reported with its number. True when every line was read; the list is
    // then the file's and the repeat field holds the file's count, if it has one.
    bool loadForPlay(const std::string& path);

    // --- hotkeys (hotkeys/)
    void RegisterHotkeys();
    void UnregisterHotkeys();
    void setHotkeysBtnClick();
    void WMHotKey(int id);

    // --- capture (capture/)
    void advancedCaptureBtnClick();
    void StartCapture();
    void StopCapture();
    void JournalRecordProc(const platform::RecordedPress& press);
    // The recording was lost without our asking.
    void ApplicationEvents1Message();
    // A captured press at the tick count of now.
    bool AddCapturedClick(const std::string& x, const std::string& y, const std::string& clickType,
                          const std::string& delay);

    // Runs a handler; a failure that leaves it is shown in the failure report and the program
    // goes on. Returns false when the handler failed.
    template <class F>
    bool guarded(F&& handler) {
        try {
            handler();
            return true;
        } catch (const std::exception& e) {
            reportFailure(e.what());
            return false;
        }
    }

  private:
    friend class PlaybackRun;

    void reportFailure(const std::string& message);
    void errorBox(const char* text);
    // The validity rule of a new or changed entry: false, after its error box, when X, Y or
    // the delay is not a whole number of 0 or more.
    bool acceptEntryTexts(const std::string& x, const std::string& y, const std::string& delay);
    void restoreWindowPosition();
    void loadHotkeyControls();
    // A press stamped with its own event time.
    bool AddCapturedClick(const std::string& x, const std::string& y, const std::string& clickType,
                          const std::string& delay, std::uint32_t now);
    void showCaptureButtonState();
    platform::HookHandle installCaptureHook();

    void selectionChanged(int row) override;

    platform::Platform platform_;
    view::View& view_;
    State state_;
    std::unique_ptr<TLocalOptions> localOptions;
    platform::FileDialogState SaveDialog1{"CSV Files (*.csv)", "csv", ""};
    platform::FileDialogState OpenDialog1{"CSV Files (*.csv)", "csv", ""};
    bool destroyed_ = false;
};
