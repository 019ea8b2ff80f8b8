#include "platform/qt/QtDialogs.h"

#include <QApplication>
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

void QtDialogs::showBox(int icon, const std::string& title, const std::string& text) {
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, dialogParent());
    // File names and list texts are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
