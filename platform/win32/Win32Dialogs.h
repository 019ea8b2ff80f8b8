#pragma once
// The system's message boxes and file dialogs, owned by the program's window.

#include <windows.h>

#include "Platform.h"

namespace platform::win32 {

class Win32Dialogs : public Dialogs {
  public:
    void setOwner(HWND owner) { owner_ = owner; }
    void messageBox(const std::string& text, BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    bool executeOpen(FileDialogState& state) override;
    bool executeSave(FileDialogState& state) override;

  private:
    bool execute(FileDialogState& state, bool save);
    HWND owner_ = nullptr;
};

}  // namespace platform::win32
