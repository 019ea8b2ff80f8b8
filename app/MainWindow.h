#pragma once
// The Qt window: it shows the engine (TpressarkMain) through view::View and forwards every
// command of its controls, its tray icon and the window system to it. It holds no rule.

#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>

#include "Platform.h"
#include "TpressarkMain.h"
#include "View.h"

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

class MainWindow : public QWidget, public view::View {
    Q_OBJECT
  public:
    // trayAvailable: whether a minimise may hide the window into the tray (without a tray the
    // window would have no way back but the hotkeys); the system's tray by default.
    explicit MainWindow(platform::Platform platform, std::function<bool()> trayAvailable = nullptr,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    TpressarkMain& core() { return *core_; }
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
    QPushButton* addBtn;
    QPushButton* updateBtn;
    QLineEdit* xCoordEdit;
    QLineEdit* yCoordEdit;
    QLineEdit* delayEdit;
    QComboBox* clickTypeCombo;
    HotKeyEdit* startHotkeyEdit;
    HotKeyEdit* stopHotkeyEdit;
    QPushButton* setHotkeysBtn;
    QLineEdit* mainRepeatsEdit;
    HotKeyEdit* captureHotkeyEdit;
    QGroupBox* clicksListGroup;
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
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* trayMenu = nullptr;
    QAction* restoreAction = nullptr;
    QAction* exitAction = nullptr;

    // --- view::View
    std::string fieldText(view::Field field) override;
    void setFieldText(view::Field field, const std::string& text) override;
    std::string clickTypeText() override;
    void setClickTypeIndex(int index) override;
    std::uint16_t hotkeyValue(view::HotkeyField field) override;
    void setHotkeyValue(view::HotkeyField field, std::uint16_t value) override;
    bool minimizeOnStartChecked() override;
    void setMinimizeOnStartChecked(bool checked) override;
    void setVersionText(const std::string& text) override;
    void setProgressText(const std::string& text) override;
    void setCommandEnabled(view::Command command, bool enabled) override;
    void setCaptureButton(const std::string& caption, view::Colour colour) override;
    void showSelection(int row) override;
    void followListEnd() override;
    void pauseListRedraw() override;
    void resumeListRedraw() override;
    bool holdRepaints(bool held) override;
    bool isVisible() override { return QWidget::isVisible(); }
    void hide() override { QWidget::hide(); }
    void showAndRaise() override;
    void minimizeApplication() override;
    view::Point position() override;
    void moveTo(view::Point topLeft) override;
    void centre() override;
    void close() override { QWidget::close(); }

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void buildLayout();
    void connectHandlers();
    QLineEdit* edit(view::Field field) const;
    HotKeyEdit* hotkeyEdit(view::HotkeyField field) const;
    // tray (Tray.cpp)
    void createTray();
    void hideToTray();

    QIcon icon_;  // the window's and the tray's
    std::function<bool()> trayAvailable_;
    bool minimizingApplication_ = false;
    // Repaints held back (holdRepaints), and at which event loop level.
    bool repaintsHeld_ = false;
    int repaintsHeldAtLoopLevel_ = 0;
    std::unique_ptr<TpressarkMain> core_;
};
