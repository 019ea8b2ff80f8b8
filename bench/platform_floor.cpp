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
    for (int i = 0; i < entries; ++i) {
        p.pump.processMessages();
        const int dx = same ? 0 : i % 8, dy = same ? 0 : i / 8 % 8;
        const std::int32_t ax = playback::absoluteCoordinate(x + dx, p.screen.width());
        const std::int32_t ay = playback::absoluteCoordinate(y + dy, p.screen.height());
        p.mouse.moveTo(ax, ay);
        p.mouse.press(MouseButton::Left, ax, ay);
        p.clock.sleep(10);
        p.mouse.release(MouseButton::Left, ax, ay);
    }
    return 0;
}
