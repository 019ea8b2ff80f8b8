#pragma once
// The list's keys in the Win32 window, as in the Qt one: Delete on the list; Ctrl+Z, Ctrl+Shift+Z
// and Ctrl+Y, Ctrl+D, Ctrl+Up and Ctrl+Down, Ctrl+O and Ctrl+S anywhere in the window; Enter in
// the entry's fields; Alt and a control's letter. Each runs what its button runs. An edit field
// keeps its own Ctrl+Z and Delete; a hotkey field takes every combination as its value.

#include <windows.h>

#include "core/Pressark.h"
#include "win32/WindowControls.h"

namespace pressark::win32 {

class ListKeys {
  public:
    ListKeys(const WindowControls& controls, Pressark& core) : controls_(controls), core_(core) {}

    // Asked about each message before the dialog keys (platform::win32::setKeyFilter): true
    // when it was one of these keys and has been acted on.
    bool take(const MSG& msg);

  private:
    // The layout's control that is this window, if any.
    const view::Control* controlOf(HWND hwnd) const;
    // Alt and the control's letter: its button pressed, its check box toggled, its caption's
    // field focused.
    void pressLetter(view::ControlId id);

    const WindowControls& controls_;
    Pressark& core_;
};

}  // namespace pressark::win32
