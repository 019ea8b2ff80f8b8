#include "X11Platform.h"

#include <sys/prctl.h>
#include <time.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cerrno>

#include "PosixFiles.h"
#include "PrimaryMonitor.h"
#include "QtDialogs.h"
#include "X11Hotkeys.h"
#include "X11InputHook.h"
#include "X11Mouse.h"

#ifndef PRESSARK_FILE_VERSION
#error "PRESSARK_FILE_VERSION comes from the CMake project version"
#endif

namespace platform::x11 {

namespace {

class X11Screen : public Screen {
  public:
    explicit X11Screen(MonitorWatch& monitor) : monitor_(monitor) {}
    int width() override { return monitor_.get().width; }
    int height() override { return monitor_.get().height; }

  private:
    MonitorWatch& monitor_;
};

// The monotonic clock: X.Org stamps its input events with it too.
class MonotonicClock : public Clock {
  public:
    // The default timer slack lets every wake-up come up to 50 us late; the holds and the
    // delay slices are this program's whole timing.
    MonotonicClock() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }
    void sleep(int ms) override {
        if (ms <= 0) return;
        sleepUntil(monotonicMicros() + static_cast<std::int64_t>(ms) * 1000);
    }
    std::uint32_t tickCount() override {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                  static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
        return static_cast<std::uint32_t>(ms);
    }
    std::int64_t monotonicMicros() override {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }
    // An absolute deadline: an interrupted or late wake-up does not push later deadlines back.
    // Even without slack the kernel wakes a sleeper up to some 200 us after its deadline (on
    // a virtual machine, most of the time), so the last stretch is waited on the clock: a
    // 10 ms hold then costs a few percent of one core and ends on time.
    void sleepUntil(std::int64_t deadlineMicros) override {
        if (deadlineMicros <= 0) return;
        const std::int64_t wake = deadlineMicros - kSpinMicros;
        if (monotonicMicros() < wake) {
            timespec ts{static_cast<time_t>(wake / 1000000),
                        static_cast<long>(wake % 1000000) * 1000L};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
            }
        }
        while (monotonicMicros() < deadlineMicros) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }

  private:
    static constexpr std::int64_t kSpinMicros = 300;
};

class QtPump : public MessagePump {
  public:
    explicit QtPump(MonitorWatch& monitor) : monitor_(monitor) {}
    void processMessages() override {
        QCoreApplication::processEvents();
        monitor_.expire();
    }

  private:
    MonitorWatch& monitor_;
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
    MonitorWatch monitor;
    X11Mouse mouse{monitor};
    X11Screen screen{monitor};
    MonotonicClock clock;
    QtPump pump{monitor};
    X11Hotkeys hotkeys;
    X11InputHook hook{monitor};
    qt::QtDialogs dialogs;
    posix::PosixFiles files{PRESSARK_FILE_VERSION};
};

X11Platform::X11Platform() : impl_(std::make_unique<Impl>()) {}
X11Platform::~X11Platform() = default;

void X11Platform::setMainWindow(QWidget* window) {
    impl_->dialogs.setMainWindow(window);
}

Platform X11Platform::platform(const std::string& programPath) {
    return Platform{impl_->mouse, impl_->screen,  impl_->clock, impl_->pump, impl_->hotkeys,
                    impl_->hook,  impl_->dialogs, impl_->files, programPath};
}

}  // namespace platform::x11
