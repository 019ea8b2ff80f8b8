#pragma once
// The backend for a Wayland session whose compositor lets programs press the pointer's
// buttons: the window is a native Wayland client, playback goes through the compositor's
// route (the virtual pointer here, KWin's fake input in platform/kde), and the two things
// Wayland keeps from clients (global hotkeys, other programs' presses) say so plainly.

#include <functional>
#include <memory>
#include <string>

#include "platform/qt/QtBackend.h"
#include "platform/wayland/PointerRoute.h"

namespace pressark::platform::wayland {

// Sets up Qt for this platform; call before the QApplication is made.
void prepareQt();
// Why the window cannot open here, in one line; empty when nothing is missing that can be
// seen before the QApplication is made.
std::string startupProblem();

// Shown in the hotkey area of the window: how to bind keys to the running Pressark.
extern const char* const kHotkeyHint;

// What every Wayland route shares: no global hotkeys and no presses of other programs, each
// saying so and what works instead.
std::unique_ptr<Hotkeys> makeHotkeys();
std::unique_ptr<InputHook> makeInputHook();

class WaylandPlatform : public qt::QtBackend {
  public:
    // Makes the route that presses the buttons, with the platform's clock.
    using RouteMaker = std::function<std::unique_ptr<PointerRoute>(Clock&)>;
    // programPath: the program file, whose folder may hold the settings. makeRoute: wlroots'
    // virtual pointer when empty.
    explicit WaylandPlatform(const std::string& programPath, const RouteMaker& makeRoute = {});
    ~WaylandPlatform() override;  // nothing is left pressed
    Platform platform(RunLock& runLock) override;
    void setMainWindow(QWidget* window) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pressark::platform::wayland
