// The floor under the portal playback figures: the same pointer events as the delay-0 run of
// bench/gnome-playback.sh, made through the same portal calls (one pump, the move, the press,
// the 10 ms hold on the same clock, the release), with no list and no schedule. What a run
// costs beyond this is the program's own work.
//   pressark_portal_floor ENTRIES X Y        (the desktop's dialog comes first)

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench/FreeRunLock.h"
#include "platform/portal/PortalPlatform.h"
#include "platform/wayland/WaylandPlatform.h"

using namespace pressark;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ENTRIES X Y\n", argv[0]);
        return 2;
    }
    const int entries = std::atoi(argv[1]);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    platform::wayland::prepareQt();
    QApplication app(argc, argv);
    platform::portal::PortalPlatform portal("/nonexistent/pressark-floor");
    bench::FreeRunLock runLock;
    const platform::Platform p = portal.platform(runLock);
    if (const std::string why = p.mouse.unavailableReason(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    using platform::MouseButton;
    for (int i = 0; i < entries; ++i) {
        p.pump.processMessages();
        const std::int32_t px = x + i % 8, py = y + i / 8 % 8;
        p.mouse.moveTo(px, py);
        p.mouse.press(MouseButton::Left, px, py);
        p.clock.sleep(10);
        p.mouse.release(MouseButton::Left, px, py);
    }
    return 0;
}
