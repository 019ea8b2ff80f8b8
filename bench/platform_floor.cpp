// The floor under the playback figures: the same pointer events as the bench's delay-0 run, made
// through the same platform calls (one pump, XTest move, press, the 10 ms hold on the same
// clock, release), but with no window: the pump finds nothing to do. What the program's run costs
// beyond this is its own work: selecting the row, refilling and repainting the fields.
// bench/playback.sh runs it beside the RECORD observer; bench/kde-playback.sh runs it with --kde
// (KWin's fake input, in a Wayland session) beside the target window.
//   pressark_platform_floor ENTRIES X Y [--same] [--kde]

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <memory>

#include "bench/FreeRunLock.h"
#include "platform/kde/KdePlatform.h"
#include "platform/x11/X11Platform.h"

using namespace pressark;

int main(int argc, char** argv) {
    bool same = false, kde = false;
    for (; argc > 4; --argc) {
        const char* flag = argv[argc - 1];
        if (!std::strcmp(flag, "--same"))
            same = true;
        else if (!std::strcmp(flag, "--kde"))
            kde = true;
        else
            break;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ENTRIES X Y [--same] [--kde]\n", argv[0]);
        return 2;
    }
    const int entries = std::atoi(argv[1]);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    if (kde)
        platform::wayland::prepareQt();
    else
        platform::x11::prepareQt();
    QApplication app(argc, argv);
    std::unique_ptr<platform::qt::QtBackend> backend;
    if (kde)
        backend = std::make_unique<platform::kde::KdePlatform>("/nonexistent/pressark-floor");
    else
        backend = std::make_unique<platform::x11::X11Platform>("/nonexistent/pressark-floor");
    bench::FreeRunLock runLock;
    platform::Platform p = backend->platform(runLock);
    if (const std::string why = p.mouse.unavailableReason(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }

    using namespace platform;
    std::vector<double> hold, gap, period;
    std::int64_t lastRel = 0, lastPress = 0;
    for (int i = 0; i < entries; ++i) {
        p.pump.processMessages();
        const int dx = same ? 0 : i % 8, dy = same ? 0 : i / 8 % 8;
        const std::int32_t px = x + dx, py = y + dy;
        if (lastRel) gap.push_back(p.clock.monotonicMicros() - lastRel);
        p.mouse.moveTo(px, py);
        const auto pr = p.clock.monotonicMicros();
        if (lastPress) period.push_back(pr - lastPress);
        lastPress = pr;
        p.mouse.press(MouseButton::Left, px, py);
        p.clock.sleep(10);
        hold.push_back(p.clock.monotonicMicros() - pr);
        p.mouse.release(MouseButton::Left, px, py);
        lastRel = p.clock.monotonicMicros();
    }
    auto stats = [](const char* name, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        double s = 0;
        for (double x : v) s += x;
        std::fprintf(stderr, "%s: mean %.1f median %.1f p90 %.1f\n", name, s / v.size(),
                     v[v.size() / 2], v[v.size() * 9 / 10]);
    };
    stats("hold", hold);
    stats("release->move", gap);
    stats("press->press", period);
    return 0;
}
