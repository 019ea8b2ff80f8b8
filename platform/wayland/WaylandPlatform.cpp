#include "platform/wayland/WaylandPlatform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include "generated/Version.h"
#include "platform/posix/MonotonicClock.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixInstallation.h"
#include "platform/qt/QtDialogs.h"
#include "platform/wayland/WaylandPointer.h"

namespace pressark::platform::wayland {

const char* const kHotkeyHint =
    "Wayland has no global hotkeys for programs: bind keys to \"pressark --start\", "
    "\"pressark --stop\" and \"pressark --capture\" in your desktop (sway: bindsym in its "
    "config; GNOME: Settings, Keyboard, Custom Shortcuts; KDE: System Settings, Shortcuts).";

namespace {

// Registers nothing: a Wayland compositor gives no client keys meant for another one. The
// values in the window and in the settings stay, for the next X11 session.
class WaylandHotkeys : public Hotkeys {
  public:
    bool bind(int, const std::string&, platform::HotkeyCombo) override { return false; }
    void unbind(int) override {}
    void setPressHandler(std::function<void(int)>) override {}
    std::string unavailableNotice() override {
        return std::string(
                   "Global hotkeys are not available in this Wayland session, so the "
                   "Start, Stop and Capture hotkeys are not active. ") +
               kHotkeyHint;
    }
};

// No Wayland protocol shows a client the presses made in other clients' windows.
class WaylandInputHook : public InputHook {
  public:
    // Neither callback is kept, so neither is ever called, and removal has nothing to undo. The
    // explanation goes out through refusalReason().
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

// One turn of the program's loop. Qt knows nothing of the route's own connection, so without the
// second call changes to the outputs would wait unread until the route is next used.
class Pump : public MessagePump {
  public:
    explicit Pump(PointerRoute& pointer) : pointer_(pointer) {}
    void processMessages() override {
        QCoreApplication::processEvents();
        pointer_.readEvents();
    }

  private:
    PointerRoute& pointer_;
};

}  // namespace

std::unique_ptr<Hotkeys> makeHotkeys() {
    return std::make_unique<WaylandHotkeys>();
}

std::unique_ptr<InputHook> makeInputHook() {
    return std::make_unique<WaylandInputHook>();
}

// A variable that is set but empty counts as not chosen.
void prepareQt() {
    // The window is a native Wayland client, unless the user chose another platform on purpose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "wayland");
}

std::string startupProblem() {
    // Only the name before the first colon counts; what follows are options for the plugin. So
    // "xcb" leads to libqxcb.so in Qt's platforms folder.
    const QString name = qEnvironmentVariable("QT_QPA_PLATFORM").section(':', 0, 0);
    const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/";
    // Qt's plugin for "wayland" is the generic one of the two that qt6-wayland installs.
    const QString plugin =
        folder + (name == "wayland" ? QString("libqwayland-generic.so") : "libq" + name + ".so");
    if (name == "wayland" && !QFileInfo::exists(plugin))
        return "Qt's Wayland platform is not installed (Debian package qt6-wayland). Install it, "
               "or start Pressark with --backend x11 to run through XWayland.";
    // Reached with a missing plugin only for a platform other than wayland, so the advice is about
    // the variable and not about a package.
    if (!QFileInfo::exists(plugin))
        return "the Qt platform \"" + name.toStdString() +
               "\" chosen in QT_QPA_PLATFORM is not installed. Unset QT_QPA_PLATFORM, or set "
               "it to wayland.";
    return {};
}

// The order of the members matters. The route is made with the clock and the pump with the route,
// so each must come after what it uses. Destruction runs backwards: the route still needs the
// clock then, to stamp the releases of buttons that are down.
struct WaylandPlatform::Impl {
    // An empty makeRoute selects the wlroots pointer. A maker that is given must return a route,
    // as the pump dereferences it right away.
    Impl(const std::string& programPath, const RouteMaker& makeRoute)
        : pointer(makeRoute ? makeRoute(clock) : std::make_unique<WaylandPointer>(clock)),
          installation(programPath, kProgramVersion) {}
    posix::MonotonicClock clock;
    std::unique_ptr<PointerRoute> pointer;
    Pump pump{*pointer};
    WaylandHotkeys hotkeys;
    WaylandInputHook hook;
    qt::QtDialogs dialogs;
    posix::PosixFiles files;
    posix::PosixInstallation installation;
};

WaylandPlatform::WaylandPlatform(const std::string& programPath, const RouteMaker& makeRoute)
    : impl_(std::make_unique<Impl>(programPath, makeRoute)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
WaylandPlatform::~WaylandPlatform() = default;

// The dialogs hold the window through a QPointer, so it may be destroyed before this platform.
void WaylandPlatform::setMainWindow(QWidget* window) {
    impl_->dialogs.setMainWindow(window);
}

Platform WaylandPlatform::platform(RunLock& runLock) {
    return Platform{*impl_->pointer, runLock, *impl_->pointer, impl_->clock,
                    impl_->pump,    impl_->hotkeys, impl_->hook,
                    impl_->dialogs, impl_->files,   impl_->installation};
}

}  // namespace pressark::platform::wayland
