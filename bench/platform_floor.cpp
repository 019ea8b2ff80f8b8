// The floor under the playback figures: the same pointer events as the bench's delay-0 run, made
// through the same platform calls (one pump, XTest move, press, the 10 ms hold on the same
// clock, release), but with no window: the pump finds nothing to do. What the program's run costs
// beyond this is its own work: selecting the row, refilling and repainting the fields.
// bench/playback.sh runs it beside the RECORD observer.
//   pressark_platform_floor ENTRIES X Y [--same]

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/x11/X11Platform.h"

using namespace pressark;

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
    platform::x11::X11Platform x11("/nonexistent/pressark-floor");
    platform::Platform p = x11.platform();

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
