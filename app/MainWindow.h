#pragma once
// The Qt window: it shows the program (pressark::Pressark) in each of the core's view roles
// and runs the program's commands for the window system's events. Its controls are built from
// the layout table (Controls.h); its tray icon is the Tray's. It holds no rule.

#include <QFont>
#include <QIcon>
#include <QWidget>
#include <functional>

#include "app/Controls.h"
#include "core/Pressark.h"
#include "core/platform/Platform.h"
#include "core/view/Layout.h"
#include "core/view/View.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pressark::app {

class ClickListView;
class HotKeyEdit;
class Tray;

class MainWindow : public QWidget,
                   public view::EntryForm,
                   public view::ListDisplay,
                   public view::RunDisplay,
                   public view::WindowFrame,
                   public view::CaptureButton,
                   public view::SettingsPanel {
    Q_OBJECT
  public:
    // program: what the window shows and runs its commands on, attached to the window's
    // views by the program's entry (views()); screen: where centre() puts the window.
    // trayAvailable: whether a minimise may hide the window into the tray (without a tray the
    // window would have no way back but the hotkeys); the system's tray by default.
    MainWindow(Pressark& program, platform::Screen& screen,
               std::function<bool()> trayAvailable = nullptr, QWidget* parent = nullptr);

    Pressark& core() { return core_; }
    // The window's roles, for the program to attach.
    view::Views views() { return {*this, *this, *this, *this, *this, *this}; }
    // Where the system gives no global hotkeys: a few words beside the hotkey fields on what
    // to do instead, the whole explanation as their tool tip.
    void showHotkeyHint(const QString& shortText, const QString& whole);

    // The control of the layout table's row with this id, as the class it was built as (this
    // window for ControlId::Window); null if it is not of that class.
    template <class W = QWidget>
    W* widget(view::ControlId id) const {
        return controls_.get<W>(id);
    }
    Tray& tray() { return *tray_; }

    // --- the controls the view roles read and write
    QLabel* versionLabel = nullptr;
    QLabel* progressLabel = nullptr;
    QFont progressFont_;  // the table's font for the progress; a long text takes a smaller one
    QLineEdit* xField = nullptr;
    QLineEdit* yField = nullptr;
    QLineEdit* delayField = nullptr;
    QComboBox* clickTypeField = nullptr;
    HotKeyEdit* startHotkeyField = nullptr;
    HotKeyEdit* stopHotkeyField = nullptr;
    QLineEdit* repeatsField = nullptr;
    QLineEdit* delaySpreadField = nullptr;
    QLineEdit* positionSpreadField = nullptr;
    QLineEdit* holdField = nullptr;
    QLineEdit* timeLimitField = nullptr;
    QCheckBox* atPointerCheck = nullptr;
    QCheckBox* untilStoppedCheck = nullptr;
    HotKeyEdit* captureHotkeyField = nullptr;
    QLabel* hotkeyHint = nullptr;
    ClickListView* clickList = nullptr;
    QCheckBox* minimizeOnStartCheck = nullptr;
    QPushButton* captureButton = nullptr;

    // --- view::EntryForm
    std::string fieldText(view::Field field) override;
    void setFieldText(view::Field field, const std::string& text) override;
    std::string clickTypeText() override;
    void setClickTypeIndex(int index) override;
    bool isChecked(view::Check check) override;
    void setChecked(view::Check check, bool checked) override;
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
    bool showPlaying(bool playing) override;
    // --- view::WindowFrame
    bool isVisible() override { return QWidget::isVisible(); }
    void hide() override { QWidget::hide(); }
    void showAndRaise() override;
    view::Point position() override;
    // The backend's primary display in Qt's pixels, which a scaled desktop makes smaller.
    view::Rect inWindowPixels(view::Rect onDesktop) override;
    void moveTo(view::Point topLeft) override;
    void centre() override;
    void close() override { QWidget::close(); }
    // --- view::CaptureButton
    void showCaptureButton(const std::string& caption, view::Colour colour) override;
    // --- view::SettingsPanel
    platform::HotkeyCombo hotkeyValue(view::HotkeyField field) override;
    void setHotkeyValue(view::HotkeyField field, platform::HotkeyCombo value) override;
    bool minimizeOnStartChecked() override;
    void setMinimizeOnStartChecked(bool checked) override;
    void setVersionText(const std::string& text) override;

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    // The primary display the backend names, in Qt's pixels.
    QRect primaryInQtPixels();
    QLineEdit* edit(view::Field field) const;
    HotKeyEdit* hotkeyEdit(view::HotkeyField field) const;

    Controls controls_;
    QIcon icon_;                // the window's and the tray's
    Tray* tray_ = nullptr;      // a child of the window
    platform::Screen& screen_;  // where centre() puts the window
    bool minimizingForRun_ = false;
    bool minimizedForRun_ = false;  // by a run, and not shown since
    // Repaints held back (holdRepaints), and at which event loop level.
    bool repaintsHeld_ = false;
    int repaintsHeldAtLoopLevel_ = 0;
    Pressark& core_;
};

}  // namespace pressark::app
