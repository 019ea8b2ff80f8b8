#pragma once
#include "Platform.h"

namespace platform::qt {

// Message boxes and file dialogs on QMessageBox and QFileDialog, parented to the active window.
class QtDialogs : public Dialogs {
  public:
    void messageBox(const std::string& text, BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    bool executeOpen(FileDialogState& state) override;
    bool executeSave(FileDialogState& state) override;
};

}  // namespace platform::qt
