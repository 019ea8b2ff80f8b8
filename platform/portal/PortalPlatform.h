#pragma once
// The backend for a Wayland desktop that gives programs pointer input only through the
// RemoteDesktop portal (GNOME): the window is a native Wayland client, playback goes through
// the portal, and hotkeys and capture say plainly what Wayland keeps from clients.

#include <memory>
#include <string>

#include "platform/qt/QtBackend.h"

namespace pressark::platform::portal {

class PortalPlatform : public qt::QtBackend {
  public:
    // programPath: the program file, whose folder may hold the settings (and the portal's
    // restore token).
    explicit PortalPlatform(const std::string& programPath);
    ~PortalPlatform() override;  // nothing is left pressed; the portal session ends
    Platform platform(RunLock& runLock) override;
    void setMainWindow(QWidget* window) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pressark::platform::portal
