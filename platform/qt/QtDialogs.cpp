#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "Text.h"

namespace platform::qt {

namespace {

QWidget* dialogParent() {
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return w;
    return nullptr;
}

void showBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, dialogParent());
    box.exec();
}

bool runFileDialog(FileDialogState& state, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(QString::fromStdString(state.filter));
    dialog.setDefaultSuffix(QString::fromStdString(state.defaultExt));
    // No question before replacing a file; the open dialog takes names that do not exist.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(mode == QFileDialog::AcceptSave ? "Save As" : "Open");
    if (!state.fileName.empty()) dialog.selectFile(QString::fromStdString(state.fileName));
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    state.fileName = addDefaultExtension(files.first().toStdString(), state.defaultExt);
    return true;
}

}  // namespace

void QtDialogs::messageBox(const std::string& text, BoxKind kind) {
    if (kind == BoxKind::Error)
        showBox(QMessageBox::Critical, "Error", QString::fromStdString(text));
    else
        showBox(QMessageBox::Warning, "Warning", QString::fromStdString(text));
}

void QtDialogs::failureReport(const std::string& title, const std::string& text) {
    showBox(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text));
}

bool QtDialogs::executeOpen(FileDialogState& state) {
    return runFileDialog(state, QFileDialog::AcceptOpen);
}

bool QtDialogs::executeSave(FileDialogState& state) {
    return runFileDialog(state, QFileDialog::AcceptSave);
}

}  // namespace platform::qt
