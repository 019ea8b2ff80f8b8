#pragma once
#include <QPointer>
#include <QWidget>

#include "core/platform/Platform.h"

namespace pressark::platform::qt {

// Message boxes and file dialogs on QMessageBox and QFileDialog, over the main window.
class QtDialogs : public Dialogs {
  public:
    // The window the boxes and dialogs stand over; until it is set, or while it is hidden,
    // they stand in the middle of the screen.
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

    void messageBox(const std::string& text, BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseFileToOpen(const FileChoice& choice) override;
    std::optional<std::string> chooseFileToSave(const FileChoice& choice) override;

  private:
    QWidget* dialogParent() const;
    void showBox(int icon, const std::string& title, const std::string& text);
    std::optional<std::string> chooseFile(const FileChoice& choice, bool save);

    QPointer<QWidget> mainWindow_;
};

}  // namespace pressark::platform::qt
