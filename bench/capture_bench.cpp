// Advanced capture on a real X display: the real main window with the real RECORD hook,
// its presses timed from the server's time stamp to the moment the entry stands in the list.
// Driven by capture_bench.sh, which injects the presses and runs the independent observer.
//
//   pressark_capture_bench --presses N --out FILE [--seconds S]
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

#include "bench/FreeRunLock.h"
#include "app/MainWindow.h"
#include "platform/x11/X11Platform.h"

using namespace pressark;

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
    platform::HookHandle installInputHook(
        std::function<void(const platform::RecordedPress&)> onPress,
        std::function<void()> onLost) override {
        return real_.installInputHook(
            [this, onPress](const platform::RecordedPress& press) {
                onPress(press);
                delivered.push_back({press.time, monotonicMs()});
                if (static_cast<long>(delivered.size()) == presses_)
                    QTimer::singleShot(200, qApp, &QCoreApplication::quit);
            },
            std::move(onLost));
    }
    void removeInputHook(platform::HookHandle h) override { real_.removeInputHook(h); }
    std::string refusalReason() override { return real_.refusalReason(); }

    std::vector<std::pair<std::uint32_t, double>> delivered;

  private:
    platform::InputHook& real_;
    long presses_;
};

}  // namespace

int main(int argc, char** argv) {
    long presses = 500;
    double seconds = 120;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--presses") && i + 1 < argc)
            presses = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
    }
    if (!out) {
        std::fprintf(stderr, "usage: %s --presses N --out FILE\n", argv[0]);
        return 2;
    }
    platform::x11::prepareQt();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const QString dir = QDir::temp().filePath("pressark-capture-bench");
    QDir().mkpath(dir);
    platform::x11::X11Platform x11((dir + "/pressark").toStdString());
    bench::FreeRunLock runLock;
    const platform::Platform base = x11.platform(runLock);
    TimedHook hook(base.hook, presses);
    const platform::Platform p{base.mouse, base.runLock, base.screen,  base.clock, base.pump,        base.hotkeys,
                               hook,       base.dialogs, base.files, base.installation};
    Pressark core(p);
    app::MainWindow window(core, p.screen);
    const Pressark::Attachment attached = core.attach(window.views());
    window.show();
    core.run(Command::ToggleCapture);
    if (!core.recorder().capturing()) {
        std::fprintf(stderr, "capture did not start\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QCoreApplication::quit);
    app.exec();
    core.recorder().stop();

    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream s(&file);
    s.setRealNumberPrecision(3);
    s.setRealNumberNotation(QTextStream::FixedNotation);
    for (const auto& [time, at] : hook.delivered) s << "delivered " << time << ' ' << at << '\n';
    const clicklist::ClickList& list = core.clickList();
    for (int r = 0; r < list.count(); ++r) {
        s << "row " << QString::fromStdString(list.caption(r));
        const clicklist::EntryTexts t = list.texts(r);
        for (const std::string* text : {&t.x, &t.y, &t.clickType, &t.delay})
            s << '|' << QString::fromStdString(*text);
        if (const auto pressed = list.entry(r).pressTime) s << '|' << *pressed;
        s << '\n';
    }
    return 0;
}
