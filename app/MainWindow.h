#pragma once
// The Qt window: it shows the program (pressark::Pressark) in each of the core's view roles
// and runs the program's commands for its controls, its tray icon and the window system. It
// holds no rule.

#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/Pressark.h"
#include "core/platform/Platform.h"
#include "core/view/View.h"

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

namespace pressark::app {

class ClickListView;
class HotKeyEdit;

class MainWindow : public QWidget,
                   public view::EntryForm,
                   public view::ListDisplay,
                   public view::RunDisplay,
                   public view::WindowFrame,
                   public view::CaptureButton,
                   public view::SettingsPanel {
    Q_OBJECT
  public:
    // trayAvailable: whether a minimise may hide the window into the tray (without a tray the
    // window would have no way back but the hotkeys); the system's tray by default.
    explicit MainWindow(platform::Platform platform, std::function<bool()> trayAvailable = nullptr,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    Pressark& core() { return *core_; }
    // Where the system gives no global hotkeys: a few words beside the hotkey fields on what
    // to do instead, the whole explanation as their tool tip.
    void showHotkeyHint(const QString& shortText, const QString& whole);
    QLabel* hotkeyHint = nullptr;

    // --- controls
    QLabel* banner;
    QFrame* bannerLine;
    QLabel* versionLabel;
    QGroupBox* clickConfigGroup;
    QLabel* xCoordLabel;
    QLabel* yCoordLabel;
    QLabel* delayLabel;
    QLabel* clickTypeLabel;
    QLabel* millisecondsLabel;
    QFrame* configDivider;
    QLabel* startHotkeyLabel;
    QLabel* stopHotkeyLabel;
    QLabel* captureHotkeyLabel;
    QLabel* repeatsLabel;
    QLabel* currentLabel;
    QLabel* repeatProgressLabel;
    QPushButton* addButton;
    QPushButton* updateButton;
    QLineEdit* xCoordEdit;
    QLineEdit* yCoordEdit;
    QLineEdit* delayEdit;
    QComboBox* clickTypeCombo;
    HotKeyEdit* startHotkeyEdit;
    HotKeyEdit* stopHotkeyEdit;
    QPushButton* setHotkeysButton;
    QLineEdit* repeatsEdit;
    HotKeyEdit* captureHotkeyEdit;
    QGroupBox* clickListGroup;
    ClickListView* clickList;
    QPushButton* loadFromFileButton;
    QPushButton* saveToFileButton;
    QPushButton* startButton;
    QPushButton* moveUpButton;
    QPushButton* moveDownButton;
    QPushButton* deleteClickButton;
    QPushButton* clearListButton;
    QCheckBox* minimizeOnStartCheckBox;
    QPushButton* advancedCaptureButton;
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* trayMenu = nullptr;
    QAction* restoreAction = nullptr;
    QAction* exitAction = nullptr;

    // --- view::EntryForm
    std::string fieldText(view::Field field) override;
    void setFieldText(view::Field field, const std::string& text) override;
    std::string clickTypeText() override;
    void setClickTypeIndex(int index) override;
    void setCommandEnabled(view::EntryCommand command, bool enabled) override;
    // --- view::ListDisplay
    void showSelection(int row) override;
    void followListEnd() override;
    void pauseListRedraw() override;
    void resumeListRedraw() override;
    // --- view::RunDisplay
    void setProgressText(const std::string& text) override;
    bool holdRepaints(bool held) override;
    void minimizeForRun() override;
    void showAfterStop() override { showAndRaise(); }
    // --- view::WindowFrame
    bool isVisible() override { return QWidget::isVisible(); }
    void hide() override { QWidget::hide(); }
    void showAndRaise() override;
    view::Point position() override;
    void moveTo(view::Point topLeft) override;
    void centre() override;
    void close() override { QWidget::close(); }
    // --- view::CaptureButton
    void showCaptureButton(const std::string& caption, view::Colour colour) override;
    // --- view::SettingsPanel
    hotkeys::HotkeyCombo hotkeyValue(view::HotkeyField field) override;
    void setHotkeyValue(view::HotkeyField field, hotkeys::HotkeyCombo value) override;
    bool minimizeOnStartChecked() override;
    void setMinimizeOnStartChecked(bool checked) override;
    void setVersionText(const std::string& text) override;

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void buildLayout();
    void connectCommands();
    QLineEdit* edit(view::Field field) const;
    HotKeyEdit* hotkeyEdit(view::HotkeyField field) const;
    // tray (Tray.cpp)
    void createTray();
    void hideToTray();

    QIcon icon_;  // the window's and the tray's
    std::function<bool()> trayAvailable_;
    bool minimizingForRun_ = false;
    // Repaints held back (holdRepaints), and at which event loop level.
    bool repaintsHeld_ = false;
    int repaintsHeldAtLoopLevel_ = 0;
    std::unique_ptr<Pressark> core_;
};

}  // namespace pressark::app
