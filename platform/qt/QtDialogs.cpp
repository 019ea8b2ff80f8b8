#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "core/text/Text.h"
#include "platform/portal/FileChooser.h"

namespace pressark::platform::qt {

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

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
// tray's menu still opens. A click on the window brings the box forward; the portal's dialog
// belongs to another program, which brings it forward itself.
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
                if (box_) {
                    box_->raise();
                    box_->activateWindow();
                }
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

int QtDialogs::showBox(int icon, const std::string& title, const std::string& text, int buttons,
                       int defaultButton) {
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::StandardButtons(buttons),
                    dialogParent());
    box.setDefaultButton(static_cast<QMessageBox::StandardButton>(defaultButton));
    // File names and list texts are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::NonModal);
    const InputShield shield(mainWindow_, &box);
    // The box's own loop, as exec() has, which also ends when the program quits.
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
}

// The dialogs' own question covers the name they give; the default extension added after it
// names another file, which the user was not asked about.
bool QtDialogs::replaceAllowed(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    if (!file.exists()) return true;
    const std::string question =
        "\"" + file.fileName().toStdString() + "\" already exists.\nDo you want to replace it?";
    return showBox(QMessageBox::Warning, "Save As", question, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::optional<std::string>> QtDialogs::chooseWithPortal(const FileChoice& choice,
                                                                      bool save,
                                                                      const char* title) {
    if (!portal::desktopHasFileChooser()) return std::nullopt;
    if (!portal_) portal_ = std::make_unique<portal::FileChooser>();
    std::string parent;
    if (QWidget* window = dialogParent(); window && QGuiApplication::platformName() == "xcb")
        parent = "x11:" + QString::number(window->winId(), 16).toStdString();
    // The desktop's dialog stands over the window as a modal one would.
    const InputShield shield(mainWindow_, nullptr);
    const portal::ChooserAnswer answer = portal_->choose(choice, save, title, parent);
    using Kind = portal::ChooserAnswer::Kind;
    if (answer.kind == Kind::Unavailable) return std::nullopt;
    if (answer.kind == Kind::Cancelled) return std::optional<std::string>{};
    return answer.path;
}

std::optional<std::string> QtDialogs::chooseWithQt(const FileChoice& choice, bool save,
                                                   const char* title) {
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setNameFilter(QString::fromStdString(choice.filter));
    dialog.setDefaultSuffix(QString::fromStdString(choice.defaultExt));
    // The save dialog asks before an existing file is replaced (the name with the default
    // extension, which it adds itself); the open dialog takes names that do not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(title);
    if (!choice.startName.empty()) dialog.selectFile(QString::fromStdString(choice.startName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first().toStdString();
}

std::optional<std::string> QtDialogs::chooseFile(const FileChoice& choice, bool save) {
    const char* title = save ? "Save As" : "Open";
    std::optional<std::optional<std::string>> fromPortal = chooseWithPortal(choice, save, title);
    const std::optional<std::string> chosen =
        fromPortal ? *fromPortal : chooseWithQt(choice, save, title);
    if (!chosen) return std::nullopt;
    std::string path = text::addDefaultExtension(*chosen, choice.defaultExt);
    if (save && path != *chosen && !replaceAllowed(path)) return std::nullopt;
    return path;
}

void QtDialogs::messageBox(const std::string& text, BoxKind kind) {
    if (kind == BoxKind::Error)
        showBox(QMessageBox::Critical, "Error", text, QMessageBox::Ok, QMessageBox::Ok);
    else
        showBox(QMessageBox::Warning, "Warning", text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::failureReport(const std::string& title, const std::string& text) {
    showBox(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

std::optional<std::string> QtDialogs::chooseFileToOpen(const FileChoice& choice) {
    return chooseFile(choice, false);
}

std::optional<std::string> QtDialogs::chooseFileToSave(const FileChoice& choice) {
    return chooseFile(choice, true);
}

}  // namespace pressark::platform::qt
