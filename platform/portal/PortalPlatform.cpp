#include "platform/portal/PortalPlatform.h"

#include <QCoreApplication>

#include "core/settings/IniFile.h"
#include "generated/Version.h"
#include "platform/portal/PortalPointer.h"
#include "platform/posix/MonotonicClock.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixInstallation.h"
#include "platform/qt/QtDialogs.h"
#include "platform/wayland/WaylandPlatform.h"

namespace pressark::platform::portal {

namespace {

// The portal's signals (a session closed by the desktop) come through the event loop.
class Pump : public MessagePump {
  public:
    void processMessages() override { QCoreApplication::processEvents(); }
};

}  // namespace

struct PortalPlatform::Impl {
    explicit Impl(const std::string& programPath)
        : installation(programPath, kProgramVersion),
          settings(installation.settingsPath(), files),
          pointer(TokenStore{
              [this] { return settings.readString("Portal", "RestoreToken", ""); },
              [this](const std::string& token) {
                  // A token that cannot be kept only means the desktop asks again next time.
                  installation.makeSettingsFolder();
                  settings.writeString("Portal", "RestoreToken", token);
              }}) {}
    posix::MonotonicClock clock;
    posix::PosixFiles files;
    posix::PosixInstallation installation;
    settings::IniFile settings;
    PortalPointer pointer;
    Pump pump;
    std::unique_ptr<Hotkeys> hotkeys = wayland::makeHotkeys();
    std::unique_ptr<InputHook> hook = wayland::makeInputHook();
    qt::QtDialogs dialogs;
};

PortalPlatform::PortalPlatform(const std::string& programPath)
    : impl_(std::make_unique<Impl>(programPath)) {}
// Defined here because unique_ptr can delete Impl only where the struct is complete.
PortalPlatform::~PortalPlatform() = default;

void PortalPlatform::setMainWindow(QWidget* window) {
    impl_->dialogs.setMainWindow(window);
}

Platform PortalPlatform::platform(RunLock& runLock) {
    return Platform{impl_->pointer, runLock, impl_->pointer, impl_->clock,
                    impl_->pump,    *impl_->hotkeys, *impl_->hook,
                    impl_->dialogs, impl_->files,   impl_->installation};
}

}  // namespace pressark::platform::portal
