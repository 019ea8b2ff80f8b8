// The floor under the playback figures: the same pointer events as the bench's delay-0 run, made
// through the same platform calls (one pump, screen size, coordinate conversion, XTest move,
// press, the 10 ms hold on the same clock, release), but with no window: the pump finds nothing
// to do. What the program's run costs beyond this is its own work: selecting the row, refilling
// and repainting the fields. bench/playback.sh runs it beside the RECORD observer.
//   pressark_platform_floor ENTRIES X Y [--same]

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <algorithm>

#include "Coordinates.h"
#include "X11Platform.h"

int main(int argc, char** argv) {
    const bool same = argc == 5 && !std::strcmp(argv[4], "--same");
    if (argc != 4 && !same) {
        std::fprintf(stderr, "usage: %s ENTRIES X Y [--same]\n", argv[0]);
        return 2;
    }
    const int entries = std::atoi(argv[1]);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    platform::x11::prepareQt();
    QApplication app(argc, argv);
    platform::x11::X11Platform x11;
    platform::Platform p = x11.platform("/nonexistent/pressark-floor");

    using namespace platform;
    std::vector<double> hold, gap, period; std::int64_t lastRel = 0, lastPress = 0;
    for (int i = 0; i < entries; ++i) {
        p.pump.processMessages();
        const int dx = same ? 0 : i % 8, dy = same ? 0 : i / 8 % 8;
        const std::int32_t ax = playback::absoluteCoordinate(x + dx, p.screen.width());
        const std::int32_t ay = playback::absoluteCoordinate(y + dy, p.screen.height());
        if (lastRel) gap.push_back(p.clock.monotonicMicros() - lastRel);
        p.mouse.moveTo(ax, ay);
        const auto pr = p.clock.monotonicMicros(); if (lastPress) period.push_back(pr - lastPress); lastPress = pr;
        p.mouse.press(MouseButton::Left, ax, ay);
        p.clock.sleep(10);
        hold.push_back(p.clock.monotonicMicros() - pr);
        p.mouse.release(MouseButton::Left, ax, ay);
        lastRel = p.clock.monotonicMicros();
    }
    auto stats = [](const char* name, std::vector<double> v) { std::sort(v.begin(), v.end()); double s = 0; for (double x : v) s += x; std::fprintf(stderr, "%s: mean %.1f median %.1f p90 %.1f\n", name, s / v.size(), v[v.size()/2], v[v.size()*9/10]); };
    stats("hold", hold); stats("release->move", gap); stats("press->press", period);
    return 0;
}
