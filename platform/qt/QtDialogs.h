#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/platform/Platform.h"

namespace pressark::platform::portal {
class FileChooser;
}

namespace pressark::platform::qt {

// Message boxes on QMessageBox, over the main window. File dialogs: the desktop's own through
// the file chooser portal where the desktop has one, else (or when no portal answers) Qt's
// QFileDialog.
class QtDialogs : public Dialogs {
  public:
    QtDialogs();
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    // The window the boxes and dialogs stand over; until it is set, or while it is hidden,
    // they stand in the middle of the screen.
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

    void messageBox(const std::string& text, BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseFileToOpen(const FileChoice& choice) override;
    std::optional<std::string> chooseFileToSave(const FileChoice& choice) override;

  private:
    QWidget* dialogParent() const;
    // The button the box was answered with; NoButton when the program quit under it.
    int showBox(int icon, const std::string& title, const std::string& text, int buttons,
                int defaultButton);
    std::optional<std::string> chooseFile(const FileChoice& choice, bool save);
    // The portal's dialog; nothing when it could not be shown, so that Qt's is shown instead.
    std::optional<std::optional<std::string>> chooseWithPortal(const FileChoice& choice, bool save,
                                                               const char* title);
    std::optional<std::string> chooseWithQt(const FileChoice& choice, bool save, const char* title);
    bool replaceAllowed(const std::string& path);

    QPointer<QWidget> mainWindow_;
    std::unique_ptr<portal::FileChooser> portal_;  // made at its first use
};

}  // namespace pressark::platform::qt
