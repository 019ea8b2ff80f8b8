#pragma once
#include <QPointer>
#include <QWidget>

#include "Platform.h"

namespace platform::qt {

// Message boxes and file dialogs on QMessageBox and QFileDialog, over the main window.
class QtDialogs : public Dialogs {
  public:
    // The window the boxes and dialogs stand over; until it is set, or while it is hidden,
    // they stand in the middle of the screen.
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

    void messageBox(const std::string& text, BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    bool executeOpen(FileDialogState& state) override;
    bool executeSave(FileDialogState& state) override;

  private:
    QWidget* dialogParent() const;
    void showBox(int icon, const std::string& title, const std::string& text);
    bool runFileDialog(FileDialogState& state, bool save);

    QPointer<QWidget> mainWindow_;
};

}  // namespace platform::qt
