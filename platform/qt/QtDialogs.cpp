#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>

#include "core/text/Text.h"

namespace pressark::platform::qt {

// Over the main window while it is on screen, so a box stands centred on it; in the middle of
// the screen while the window is hidden. Whatever window happens to be active (a file dialog
// that has just closed, the tray's menu) would put it elsewhere.
QWidget* QtDialogs::dialogParent() const {
    if (mainWindow_ && mainWindow_->isVisible() && !mainWindow_->isMinimized()) return mainWindow_;
    return nullptr;
}

namespace {

// While a box is up, the main window takes no input, as under a modal box, but the window
// system's close still reaches it (a modal box would drop it): closing the window ends what
// the box belongs to, such as a load reporting its invalid lines one box at a time, and the
// tray's menu still opens. A click on the window brings the box forward.
class InputShield : public QObject {
  public:
    InputShield(QWidget* shielded, QWidget* box) : shielded_(shielded), box_(box) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!shielded_ || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != shielded_)
            return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                box_->raise();
                box_->activateWindow();
                return true;
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::Drop:
                return true;
            default:
                return false;
        }
    }

  private:
    QPointer<QWidget> shielded_;
    QWidget* box_;
};

}  // namespace

void QtDialogs::showBox(int icon, const std::string& title, const std::string& text) {
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, dialogParent());
    // File names and list texts are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::NonModal);
    const InputShield shield(mainWindow_, &box);
    // The box's own loop, as exec() has, which also ends when the program quits.
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
}

std::optional<std::string> QtDialogs::chooseFile(const FileChoice& choice, bool save) {
    const QFileDialog::AcceptMode mode = save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen;
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(QString::fromStdString(choice.filter));
    dialog.setDefaultSuffix(QString::fromStdString(choice.defaultExt));
    // No question before replacing a file; the open dialog takes names that do not exist.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(mode == QFileDialog::AcceptSave ? "Save As" : "Open");
    if (!choice.startName.empty()) dialog.selectFile(QString::fromStdString(choice.startName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return text::addDefaultExtension(files.first().toStdString(), choice.defaultExt);
}

void QtDialogs::messageBox(const std::string& text, BoxKind kind) {
    if (kind == BoxKind::Error)
        showBox(QMessageBox::Critical, "Error", text);
    else
        showBox(QMessageBox::Warning, "Warning", text);
}

void QtDialogs::failureReport(const std::string& title, const std::string& text) {
    showBox(QMessageBox::Critical, title, text);
}

std::optional<std::string> QtDialogs::chooseFileToOpen(const FileChoice& choice) {
    return chooseFile(choice, false);
}

std::optional<std::string> QtDialogs::chooseFileToSave(const FileChoice& choice) {
    return chooseFile(choice, true);
}

}  // namespace pressark::platform::qt
