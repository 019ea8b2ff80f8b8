#include "platform/x11/X11Platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <optional>
#include <string>

#include "generated/Version.h"
#include "platform/posix/MonotonicClock.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixInstallation.h"
#include "platform/qt/QtDialogs.h"
#include "platform/x11/Monitors.h"
#include "platform/x11/X11Hotkeys.h"
#include "platform/x11/X11InputHook.h"
#include "platform/x11/X11Mouse.h"

namespace pressark::platform::x11 {

namespace {

class X11Screen : public Screen {
  public:
    explicit X11Screen(MonitorWatch& monitor) : monitor_(monitor) {}
    int width() override { return monitor_.get().width; }
    int height() override { return monitor_.get().height; }
    std::optional<PixelPoint> corner() override {
        const MonitorRect m = monitor_.get();
        return PixelPoint{m.x, m.y};
    }
    // Root window coordinates less the primary's corner: what the pointer moves and the
    // recorded presses count in.
    std::vector<PixelRect> monitors() override {
        const std::vector<MonitorRect>& all = monitor_.all();
        const MonitorRect& primary = all.front();
        std::vector<PixelRect> rects;
        rects.reserve(all.size());
        for (const MonitorRect& m : all)
            rects.push_back({m.x - primary.x, m.y - primary.y, m.width, m.height});
        return rects;
    }

  private:
    MonitorWatch& monitor_;
};

// The run lock the program gives, which also has the pointer's guardian running before a
// run's first press.
class GuardingRunLock : public RunLock {
  public:
    GuardingRunLock(RunLock& lock, X11Mouse& mouse) : lock_(lock), mouse_(mouse) {}
    std::string tryLock() override {
        std::string why = lock_.tryLock();
        if (why.empty()) mouse_.startGuard();
        return why;
    }
    void unlock() override { lock_.unlock(); }

  private:
    RunLock& lock_;
    X11Mouse& mouse_;
};

class QtPump : public MessagePump {
  public:
    QtPump(MonitorWatch& monitor, X11Hotkeys& hotkeys) : monitor_(monitor), hotkeys_(hotkeys) {}
    void processMessages() override {
        QCoreApplication::processEvents();
        // A hotkey read in this pump acts in it: a stop seen here ends the run at its next check.
        hotkeys_.deliverPresses();
        monitor_.expire();
    }

  private:
    MonitorWatch& monitor_;
    X11Hotkeys& hotkeys_;
};

}  // namespace

void prepareQt() {
    // The program drives the real X11 pointer and keyboard grabs: it needs the xcb platform,
    // unless the user chose another one on purpose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt's shared-memory backing store makes a server round trip before it paints over pixels
    // it sent in the previous frame. Playback refills the entry's fields for every entry,
    // just before its presses, so that round trip came with every click. The few changed
    // pixels go over the socket instead, without one.
    qputenv("QT_XCB_NO_MITSHM", "1");
}

std::string displayProblem() {
    return "cannot open the X display \"" + qEnvironmentVariable("DISPLAY").toStdString() +
           "\". Set DISPLAY to a running X server that this user may connect to (see xauth).";
}

std::string startupProblem() {
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString name = chosen.section(':', 0, 0);
    if (name == "xcb") {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            return "no X display: DISPLAY is not set. Run Pressark in an X11 session, or set "
                   "DISPLAY to a running X server (for example DISPLAY=:0).";
        return {};
    }
    // Qt ends the process when it has no plugin for the chosen platform: say so first.
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libq" + name + ".so";
    if (!QFileInfo::exists(plugin))
        return "the Qt platform \"" + name.toStdString() +
               "\" chosen in QT_QPA_PLATFORM is not installed. Unset QT_QPA_PLATFORM, or set "
               "it to xcb.";
    return {};
}

struct X11Platform::Impl {
    explicit Impl(const std::string& programPath) : installation(programPath, kProgramVersion) {}
    MonitorWatch monitor;
    X11Mouse mouse{monitor};
    X11Screen screen{monitor};
    posix::MonotonicClock clock;
    X11Hotkeys hotkeys;
    QtPump pump{monitor, hotkeys};
    X11InputHook hook{monitor};
    qt::QtDialogs dialogs;
    posix::PosixFiles files;
    posix::PosixInstallation installation;
    std::optional<GuardingRunLock> runLock;
};

X11Platform::X11Platform(const std::string& programPath)
    : impl_(std::make_unique<Impl>(programPath)) {}
X11Platform::~X11Platform() = default;

void X11Platform::setMainWindow(QWidget* window) {
    impl_->dialogs.setMainWindow(window);
}

Platform X11Platform::platform(RunLock& runLock) {
    impl_->runLock.emplace(runLock, impl_->mouse);
    return Platform{impl_->mouse, *impl_->runLock,    impl_->screen, impl_->clock,
                    impl_->pump,  impl_->hotkeys,     impl_->hook,   impl_->dialogs,
                    impl_->files, impl_->installation};
}

}  // namespace pressark::platform::x11
