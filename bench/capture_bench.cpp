// Advanced capture on a real X display: the real main window with the real RECORD hook,
// its presses timed from the server's time stamp to the moment the entry stands in the list.
// Driven by capture_bench.sh, which injects the presses and runs the independent observer.
//
//   pressark_capture_bench --presses N --out FILE [--no-flush-request] [--seconds S]
//
// Prints "ready" once the capture runs; quits after N presses (or S seconds) and writes
//   delivered <press time> <monotonic ms, fractional, after the entry was added>
//   row <caption>|<x>|<y>|<type>|<delay>|<press time>
#include <time.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ClickListView.h"
#include "PrimaryMonitor.h"
#include "TpressarkMain.h"
#include "X11InputHook.h"
#include "X11Platform.h"

namespace {

double monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Passes everything to the real hook and notes when each press has been handled.
class TimedHook : public platform::InputHook {
  public:
    TimedHook(platform::InputHook& real, long presses) : real_(real), presses_(presses) {}
    platform::HookHandle setWindowsHookEx(platform::HookProc proc) override {
        return real_.setWindowsHookEx(
            [this, proc](int code, std::uintptr_t w, const platform::EventMsg* msg) {
                const auto r = proc(code, w, msg);
                delivered.push_back({msg->time, monotonicMs()});
                if (static_cast<long>(delivered.size()) == presses_)
                    QTimer::singleShot(200, qApp, &QCoreApplication::quit);
                return r;
            });
    }
    std::intptr_t callNextHookEx(platform::HookHandle h, int code, std::uintptr_t w,
                                 const platform::EventMsg* msg) override {
        return real_.callNextHookEx(h, code, w, msg);
    }
    void unhookWindowsHookEx(platform::HookHandle h) override { real_.unhookWindowsHookEx(h); }

    std::vector<std::pair<std::uint32_t, double>> delivered;

  private:
    platform::InputHook& real_;
    long presses_;
};

}  // namespace

int main(int argc, char** argv) {
    long presses = 500;
    double seconds = 120;
    bool flushRequest = true;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--presses") && i + 1 < argc)
            presses = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--no-flush-request"))
            flushRequest = false;
    }
    if (!out) {
        std::fprintf(stderr, "usage: %s --presses N --out FILE [--no-flush-request]\n", argv[0]);
        return 2;
    }
    platform::x11::prepareQt();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const QString dir = QDir::temp().filePath("pressark-capture-bench");
    QDir().mkpath(dir);
    platform::x11::X11Platform x11;
    platform::x11::MonitorWatch monitor;
    platform::x11::X11InputHook realHook(monitor, flushRequest);
    TimedHook hook(realHook, presses);
    const platform::Platform base = x11.platform((dir + "/pressark").toStdString());
    platform::Platform p{base.mouse,   base.screen, base.clock,   base.pump,
                         base.hotkeys, hook,        base.dialogs, base.programPath};
    TpressarkMain window(p);
    window.show();
    window.advancedCaptureBtnClick();
    if (!window.isCapturing()) {
        std::fprintf(stderr, "capture did not start\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QCoreApplication::quit);
    app.exec();
    window.StopCapture();

    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream s(&file);
    s.setRealNumberPrecision(3);
    s.setRealNumberNotation(QTextStream::FixedNotation);
    for (const auto& [time, at] : hook.delivered) s << "delivered " << time << ' ' << at << '\n';
    ClickListView& list = *window.clicksList;
    for (int r = 0; r < list.count(); ++r) {
        s << "row " << list.caption(r);
        for (const QString& t : list.texts(r)) s << '|' << t;
        s << '\n';
    }
    return 0;
}
