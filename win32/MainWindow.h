#pragma once
// The program's window on Windows: made of its parts (the layout's controls, the click list,
// the entry as a run shows it, the tray icon), it shows the core in each of its view roles and
// runs the core's commands for its buttons and its tray menu. This file is the window itself:
// its class, its messages, its frame.

#include <windows.h>

#include "core/Pressark.h"
#include "core/view/View.h"
#include "platform/win32/Win32Platform.h"
#include "win32/ClickListControl.h"
#include "win32/ControlValues.h"
#include "win32/HeldView.h"
#include "win32/ListKeys.h"
#include "win32/Tray.h"
#include "win32/WindowControls.h"

namespace pressark::win32 {

class MainWindow : public view::RunDisplay, public view::WindowFrame {
  public:
    // program: what the window shows and runs its commands on, attached to the window's views
    // by the program's entry (views()).
    MainWindow(Pressark& program, platform::win32::Win32Platform& system);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // One window per user session. True when another process has it: that window is asked to
    // come to the front. The first start keeps the session's claim for as long as it runs.
    static bool raiseRunningWindow();

    HWND handle() const { return hwnd_; }
    // The window's roles, for the program to attach.
    view::Views views();
    // Shows the window for the first time.
    void show();

    // view::RunDisplay
    void setProgressText(const std::string& text) override { held_.setProgressText(text); }
    bool holdRepaints(bool held) override { return held_.holdRepaints(held); }
    void minimizeForRun() override;
    void showAfterStop() override;
    bool showPlaying(bool playing) override;
    // view::WindowFrame
    bool isVisible() override;
    void hide() override;
    void showAndRaise() override;
    view::Point position() override;
    void moveTo(view::Point topLeft) override;
    void centre() override;
    void close() override;

  private:
    HWND createWindow();
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void command(int id, int code);

    platform::win32::Win32Platform& system_;
    Pressark& core_;
    HICON icon_ = nullptr, smallIcon_ = nullptr;
    bool built_ = false;  // messages are handled once the controls are being made
    // Made before the parts below, which show themselves in it.
    HWND hwnd_ = createWindow();
    WindowControls controls_;
    ControlValues values_{controls_};
    ClickListControl list_{controls_, core_};
    HeldView held_{
        values_, list_, core_.clickList(), controls_, system_, [this](const std::string& progress) {
            if (playing_) tray_.showProgress(progress);
        }};
    Tray tray_{hwnd_, smallIcon_, [this](view::Command command) { core_.run(command); },
               [this]() -> std::optional<view::Command> {
                   if (playing_) return view::Command::StopPlayback;
                   if (core_.recorder().captureButtonOffersStop())
                       return view::Command::ToggleCapture;
                   return std::nullopt;
               }};
    bool playing_ = false;  // a run from the window plays
    ListKeys keys_{controls_, core_};
    bool minimizingForRun_ = false;
};

}  // namespace pressark::win32
