#include "win32/Tray.h"

#include <shellapi.h>

#include <iterator>
#include <utility>

#include "core/view/Layout.h"
#include "platform/win32/Wide.h"

namespace pressark::win32 {

namespace {
constexpr UINT kTrayMessage = WM_APP + 2;
}  // namespace

Tray::Tray(HWND window, HICON icon, std::function<void(view::Command)> run,
           std::function<std::optional<view::Command>()> stop)
    : window_(window),
      icon_(icon),
      run_(std::move(run)),
      stop_(std::move(stop)),
      tip_(platform::win32::wide(view::kApplicationTitle)),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {}

void Tray::add() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = icon_;
    wcsncpy(data.szTip, tip_.c_str(), std::size(data.szTip) - 1);
    added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void Tray::showProgress(const std::string& progress) {
    std::wstring tip = platform::win32::wide(view::trayTooltip(progress));
    // Each entry of a repeat shows the same progress: Explorer hears only of a change.
    if (tip == tip_) return;
    tip_ = std::move(tip);
    if (!added_) return;  // add() shows it
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = 1;
    data.uFlags = NIF_TIP;
    wcsncpy(data.szTip, tip_.c_str(), std::size(data.szTip) - 1);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void Tray::remove() {
    if (!added_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = 1;
    Shell_NotifyIconW(NIM_DELETE, &data);
    added_ = false;
}

bool Tray::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        added_ = false;  // the new taskbar has none of the old icons
        add();
        return true;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == kRestore || LOWORD(wParam) == kExit)) {
        run_(LOWORD(wParam) == kRestore ? view::Command::RestoreWindow : view::Command::Exit);
        return true;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kStop) {
        if (const auto command = stop_()) run_(*command);
        return true;
    }
    if (message != kTrayMessage) return false;
    switch (LOWORD(lParam)) {
        case WM_LBUTTONDBLCLK:
            run_(view::Command::RestoreWindow);
            break;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            openMenu();
            break;
    }
    return true;
}

void Tray::openMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kRestore, L"Restore");
    if (stop_()) AppendMenuW(menu, MF_STRING, kStop, L"Stop");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kExit, L"Exit");
    SetMenuDefaultItem(menu, kRestore, FALSE);  // drawn bold
    POINT at;
    GetCursorPos(&at);
    // The menu closes when the user clicks elsewhere only if the window is in front.
    SetForegroundWindow(window_);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
    PostMessageW(window_, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

}  // namespace pressark::win32
