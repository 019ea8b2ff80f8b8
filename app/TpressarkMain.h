#pragma once
// The one main window. It owns all run-time state: the click list (the rows of clicksList),
// the edit fields, the hotkey controls, the stop request, the capture flag and the hotkey
// atoms. Its handlers are defined beside the subsystem they belong to:
//   app/        creation, show, close, destroy, tray
//   clicklist/  entries, editing, the click list file
//   playback/   startBtnClick
//   hotkeys/    registration and routing
//   capture/    the capture toggle and captured clicks

#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "Platform.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class ClickListView;
class HotKeyEdit;
class TLocalOptions;

class TpressarkMain : public QWidget {
    Q_OBJECT
  public:
    // Builds the layout and runs FormCreate.
    explicit TpressarkMain(platform::Platform platform, QWidget* parent = nullptr);
    ~TpressarkMain() override;  // runs FormDestroy

    // --- controls, named as in the window's design
    QLabel* Image1;
    QFrame* Bevel1;
    QLabel* Label10;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QFrame* Bevel2;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label9;
    QLabel* Label8;
    QLabel* Label11;
    QLabel* repeatProgressLabel;
    QPushButton* addBtn;
    QPushButton* updateBtn;
    QLineEdit* xCoordEdit;
    QLineEdit* yCoordEdit;
    QLineEdit* delayEdit;
    QComboBox* clickTypeCombo;
    HotKeyEdit* HotKey1;
    HotKeyEdit* HotKey2;
    QPushButton* setHotkeysBtn;
    QLineEdit* mainRepeatsEdit;
    HotKeyEdit* HotKey3;
    QGroupBox* GroupBox2;
    ClickListView* clicksList;
    QPushButton* loadFromFileBtn;
    QPushButton* saveToFileBtn;
    QPushButton* startBtn;
    QPushButton* moveUpBtn;
    QPushButton* moveDownBtn;
    QPushButton* deleteClickBtn;
    QPushButton* clearListBtn;
    QCheckBox* minimizeOnStartCheckBox;
    QPushButton* advancedCaptureBtn;
    int advancedCaptureBtnTag = 0;  // 0: offers to start the capture, 1: offers to stop it
    QSystemTrayIcon* TrayIcon1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Restore1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Exit1 = nullptr;
    platform::FileDialogState SaveDialog1;
    platform::FileDialogState OpenDialog1;

    // --- window life (app/)
    void FormCreate();
    void FormShow();
    void FormClose();  // throws when the settings cannot be written; the close is then abandoned
    void FormDestroy();
    void Restore1Click();
    void Exit1Click();
    void minimizeOnStartCheckBoxClick();

    // --- click list (clicklist/)
    bool AddClickEntry(const QString& x, const QString& y, const QString& clickType,
                       const QString& delay);
    // The validity rule of a new or changed entry: false, after its error box, when X, Y or
    // the delay is not a whole number of 0 or more.
    bool acceptEntryTexts(const QString& x, const QString& y, const QString& delay);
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
    // The stop request as the stop hotkey makes it: a run ends at its next stop check.
    void requestStop() { stopRequested = true; }

    // --- hotkeys (hotkeys/)
    void RegisterHotkeys();
    void UnregisterHotkeys();
    void setHotkeysBtnClick();
    void WMHotKey(int id);

    // --- capture (capture/)
    void advancedCaptureBtnClick();
    void StartCapture();
    void StopCapture();
    std::intptr_t JournalRecordProc(int code, std::uintptr_t wParam, const platform::EventMsg* msg);
    bool ApplicationEvents1Message(QEvent* msg);  // the application-wide message hook
    bool AddCapturedClick(const QString& x, const QString& y, const QString& clickType,
                          const QString& delay);

    // --- state, readable for tests and the subsystems
    bool isStopRequested() const { return stopRequested; }
    bool isCapturing() const { return capturing; }
    platform::HookHandle currentHookHandle() const { return hookHandle; }
    std::int32_t atomOfStart() const { return startAtom; }
    std::int32_t atomOfStop() const { return stopAtom; }
    std::int32_t atomOfCapture() const { return captureAtom; }
    const std::string& programDir() const { return appDir; }
    TLocalOptions* options() const { return localOptions.get(); }
    const std::string& version() const { return programVersion; }

    // Shows the window and brings it to the front (tray "Restore", a stopped run, capture end).
    void showAndRaise();

    // --- tray (app/Tray.cpp)
    // Minimises the window to the task bar without hiding it (Minimize on Start of a run).
    void minimizeApplication();
    // Whether a minimise may hide the window into the tray; without a tray the window would
    // have no way back but the hotkeys. Replaceable for tests.
    std::function<bool()> trayAvailable;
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
    void reportFailure(const std::string& message);
    // Error box for invalid input.
    void errorBox(const char* text);

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void buildLayout();
    void connectHandlers();
    void restoreWindowPosition();  // FormCreate step 6
    void loadHotkeyControls();     // FormCreate step 8
    // tray (app/Tray.cpp)
    void createTray();
    void hideToTray();
    bool minimizingApplication_ = false;

    platform::Platform platform_;

    std::int32_t startAtom = 0;
    std::int32_t stopAtom = 0;
    std::int32_t captureAtom = 0;
    std::string appDir;
    bool stopRequested = false;
    bool capturing = false;
    platform::HookHandle hookHandle = 0;
    std::unique_ptr<TLocalOptions> localOptions;
    std::string programVersion;
    bool destroyed_ = false;

    // --- playback (playback/): runs now on the call stack (nested through the pumps), and
    // the closed window, which ends every one of them
    int playbackDepth = 0;
    bool windowClosed = false;

    // --- capture (capture/)
    // A press stamped with its own event time (the hook's way in; the public overload reads
    // the tick count now).
    bool AddCapturedClick(const QString& x, const QString& y, const QString& clickType,
                          const QString& delay, std::uint32_t now);
    void showCaptureButtonState();  // caption and colour for advancedCaptureBtnTag
    platform::HookHandle installCaptureHook();

    friend class PlaybackRun;
};
