#include "WaylandPlatform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <map>

#include "MonotonicClock.h"
#include "PosixFiles.h"
#include "QtDialogs.h"
#include "WaylandPointer.h"

#ifndef PRESSARK_FILE_VERSION
#error "PRESSARK_FILE_VERSION comes from the CMake project version"
#endif

namespace platform::wayland {

const char* const kHotkeyHint =
    "Wayland has no global hotkeys for programs: bind keys to \"pressark --start\", "
    "\"pressark --stop\" and \"pressark --capture\" in your desktop (sway: bindsym in its "
    "config; GNOME: Settings, Keyboard, Custom Shortcuts; KDE: System Settings, Shortcuts).";

namespace {

// Registers nothing: a Wayland compositor gives no client keys meant for another one. The
// values in the window and in the settings stay, for the next X11 session.
class WaylandHotkeys : public Hotkeys {
  public:
    std::uint16_t globalAddAtom(const std::string& name) override {
        auto [it, added] = atoms_.try_emplace(name, std::make_pair(next_, 0));
        if (added) ++next_;
        ++it->second.second;
        return it->second.first;
    }
    void globalDeleteAtom(std::uint16_t atom) override {
        for (auto it = atoms_.begin(); it != atoms_.end(); ++it)
            if (it->second.first == atom && --it->second.second == 0) {
                atoms_.erase(it);
                return;
            }
    }
    bool registerHotKey(int, std::uint32_t, std::uint32_t) override { return false; }
    void unregisterHotKey(int) override {}
    void setPressHandler(std::function<void(int)>) override {}
    std::string unavailableNotice() override {
        return std::string("Global hotkeys are not available in this Wayland session, so the "
                           "Start, Stop and Capture hotkeys are not active. ") +
               kHotkeyHint;
    }

  private:
    std::map<std::string, std::pair<std::uint16_t, int>> atoms_;
    std::uint16_t next_ = 0xC000;
};

// No Wayland protocol shows a client the presses made in other clients' windows.
class WaylandInputHook : public InputHook {
  public:
    HookHandle installInputHook(std::function<void(const RecordedPress&)>,
                                std::function<void()>) override {
        return 0;
    }
    void removeInputHook(HookHandle) override {}
    std::string refusalReason() override {
        return "Advanced capture cannot record clicks in this Wayland session: Wayland does not "
               "let a program see clicks made in other programs' windows. Type the positions "
               "into X and Y and press Add instead, or start Pressark with --backend x11 to "
               "record clicks in X applications running through XWayland.";
    }
};

class Pump : public MessagePump {
  public:
    explicit Pump(WaylandPointer& pointer) : pointer_(pointer) {}
    void processMessages() override {
        QCoreApplication::processEvents();
        pointer_.readEvents();
    }

  private:
    WaylandPointer& pointer_;
};

}  // namespace

void prepareQt() {
    // The window is a native Wayland client, unless the user chose another platform on purpose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "wayland");
}

std::string startupProblem() {
    const QString name = qEnvironmentVariable("QT_QPA_PLATFORM").section(':', 0, 0);
    const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/";
    // Qt's plugin for "wayland" is the generic one of the two that qt6-wayland installs.
    const QString plugin =
        folder + (name == "wayland" ? QString("libqwayland-generic.so") : "libq" + name + ".so");
    if (name == "wayland" && !QFileInfo::exists(plugin))
        return "Qt's Wayland platform is not installed (Debian package qt6-wayland). Install it, "
               "or start Pressark with --backend x11 to run through XWayland.";
    if (!QFileInfo::exists(plugin))
        return "the Qt platform \"" + name.toStdString() +
               "\" chosen in QT_QPA_PLATFORM is not installed. Unset QT_QPA_PLATFORM, or set "
               "it to wayland.";
    return {};
}

struct WaylandPlatform::Impl {
    posix::MonotonicClock clock;
    WaylandPointer pointer{clock};
    Pump pump{pointer};
    WaylandHotkeys hotkeys;
    WaylandInputHook hook;
    qt::QtDialogs dialogs;
    posix::PosixFiles files{PRESSARK_FILE_VERSION};
};

WaylandPlatform::WaylandPlatform() : impl_(std::make_unique<Impl>()) {}
WaylandPlatform::~WaylandPlatform() = default;

void WaylandPlatform::setMainWindow(QWidget* window) {
    impl_->dialogs.setMainWindow(window);
}

Platform WaylandPlatform::platform(const std::string& programPath) {
    return Platform{impl_->pointer, impl_->pointer, impl_->clock, impl_->pump, impl_->hotkeys,
                    impl_->hook,    impl_->dialogs, impl_->files, programPath};
}

}  // namespace platform::wayland
