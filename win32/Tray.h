#pragma once
// The window's icon in the taskbar's notification area (Shell_NotifyIcon): a double click
// restores the window, the right button opens its menu (Restore, Stop while a run plays or a
// capture records, Exit), and the icon comes
// back when Explorer starts again (TaskbarCreated).

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "core/view/Command.h"

namespace pressark::win32 {

class Tray {
  public:
    // window: the main window, which takes the icon's messages (handle); run: the commands of
    // the icon and its menu.
    // stop: what the menu's Stop runs now (the stop hotkey's command during a run, the capture
    // hotkey's during a capture), nothing when there is nothing to stop.
    Tray(HWND window, HICON icon, std::function<void(view::Command)> run,
         std::function<std::optional<view::Command>()> stop);
    ~Tray() { remove(); }
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    void add();
    void remove();
    // Whether the icon is there, for the window to hide into.
    bool shown() const { return added_; }
    // One of the window's messages: true when it was the tray's.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The tooltip: the title, and a run's progress after it while one plays (empty: none).
    void showProgress(const std::string& progress);

  private:
    // The menu's items, beyond the controls' ids (WindowControls::idOf).
    enum Item { kRestore = 900, kExit, kStop };
    void openMenu();

    HWND window_;
    HICON icon_;
    std::function<void(view::Command)> run_;
    std::function<std::optional<view::Command>()> stop_;
    std::wstring tip_;
    UINT taskbarCreated_;
    bool added_ = false;
};

}  // namespace pressark::win32
