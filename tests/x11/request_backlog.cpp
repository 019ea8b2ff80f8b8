// Plays 30,000 pointer events through the X11 output as a long run does (a move per entry, a
// click now and then) and prints the most requests Xlib counted as unanswered on Qt's
// connection at any point. Xlib keeps a record of each until an answer passes it, so a count
// that grows with the run is memory that grows with it.
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

#include "platform/x11/Monitors.h"
#include "platform/x11/X11Mouse.h"
#include "platform/x11/X11Platform.h"

#include <X11/Xlib.h>

int main(int argc, char** argv) {
    using namespace pressark::platform;
    x11::prepareQt();
    QGuiApplication app(argc, argv);
    x11::MonitorWatch monitor;
    x11::X11Mouse mouse(monitor);
    Display* dpy = x11::qtDisplay();
    if (!dpy) return 2;
    unsigned long most = 0;
    for (int i = 0; i < 30000; ++i) {
        const int x = 600 + i % 50;
        mouse.moveTo(x, 700);
        if (i % 100 == 0) {
            mouse.press(MouseButton::Left, x, 700);
            mouse.release(MouseButton::Left, x, 700);
        }
        most = std::max(most, NextRequest(dpy) - LastKnownRequestProcessed(dpy));
    }
    std::printf("%lu\n", most);
    return 0;
}
