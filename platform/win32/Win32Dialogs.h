/*
 * Implements the core's Dialogs interface, with one private routine behind both file choosers;
 * setOwner comes first, since each call uses the window stored at that moment.
 */
#pragma once
// The system's message boxes and file dialogs, owned by the program's window.

#include <windows.h>

#include <optional>
#include <string>

#include "core/platform/Platform.h"

namespace pressark::platform::win32 {

class Win32Dialogs : public Dialogs {
  public:
    void setOwner(HWND owner) { owner_ = owner; }
    void messageBox(const std::string& text, BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseFileToOpen(const FileChoice& choice) override;
    std::optional<std::string> chooseFileToSave(const FileChoice& choice) override;

  private:
    std::optional<std::string> choose(const FileChoice& choice, bool save);
    // Null until setOwner is called; a box shown then has no owner and disables no window.
    HWND owner_ = nullptr;
};

}  // namespace pressark::platform::win32
