// An independent observer of the real pointer: records every client's pointer and button
// events through the RECORD extension and prints one line per event with the server's own
// time stamp:
//   press <button> <rootX> <rootY> <time> <read: monotonic ms when this client read it>
//   release <button> <rootX> <rootY> <time>
//   motion <rootX> <rootY> <time>
//   key <keycode> <time>                       (with --keys: key presses)
// The lines come in the order the server processed the events, which is exact where the
// millisecond time stamps tie. It prints "ready" once recording runs, and stops after
// --seconds S (default 30) or after --presses N presses, or on SIGTERM/SIGINT, flushing what
// the server still holds.

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
long pressLimit = -1;
long presses = 0;
bool withMotion = true;
bool withKeys = false;

void onSignal(int) {
    stopRequested = 1;
}

double nowSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

void onData(XPointer, XRecordInterceptData* d) {
    if (d->category == XRecordFromServer && d->data_len > 0) {
        const auto* ev = reinterpret_cast<const xEvent*>(d->data);
        const int type = ev->u.u.type & 0x7f;
        const int x = ev->u.keyButtonPointer.rootX;
        const int y = ev->u.keyButtonPointer.rootY;
        const unsigned long t = ev->u.keyButtonPointer.time;
        if (type == KeyPress) {
            std::printf("key %d %lu\n", ev->u.u.detail, t);
        } else if (type == ButtonPress) {
            // X.Org stamps its events with the monotonic clock too.
            std::printf("press %d %d %d %lu %.3f\n", ev->u.u.detail, x, y, t,
                        nowSeconds() * 1000.0);
            ++presses;
        } else if (type == ButtonRelease) {
            std::printf("release %d %d %d %lu\n", ev->u.u.detail, x, y, t);
        } else if (type == MotionNotify && withMotion) {
            std::printf("motion %d %d %lu\n", x, y, t);
        }
        std::fflush(stdout);
    }
    XRecordFreeData(d);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--presses") && i + 1 < argc)
            pressLimit = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-motion"))
            withMotion = false;
        else if (!std::strcmp(argv[i], "--keys"))
            withKeys = true;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    Display* ctrl = XOpenDisplay(nullptr);
    Display* data = XOpenDisplay(nullptr);
    if (!ctrl || !data) {
        std::fprintf(stderr, "observer: cannot open the display\n");
        return 2;
    }
    int major = 0, minor = 0;
    if (!XRecordQueryVersion(ctrl, &major, &minor)) {
        std::fprintf(stderr, "observer: no RECORD extension\n");
        return 2;
    }
    XRecordRange* range = XRecordAllocRange();
    range->device_events.first = withKeys ? KeyPress : ButtonPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    XRecordContext ctx = XRecordCreateContext(ctrl, 0, &clients, 1, &range, 1);
    XFree(range);
    if (!ctx) {
        std::fprintf(stderr, "observer: cannot create a record context\n");
        return 2;
    }
    XSync(ctrl, False);
    if (!XRecordEnableContextAsync(data, ctx, onData, nullptr)) {
        std::fprintf(stderr, "observer: cannot enable the record context\n");
        return 2;
    }
    XRecordProcessReplies(data);
    std::printf("ready\n");
    std::fflush(stdout);

    const double end = nowSeconds() + seconds;
    pollfd pfd{ConnectionNumber(data), POLLIN, 0};
    while (!stopRequested && nowSeconds() < end && (pressLimit < 0 || presses < pressLimit)) {
        // The time stamps are the server's, so late data is still exact. Only after a quiet
        // spell does a round trip make the server flush what it holds for the data
        // connection: a round trip after every wake-up would load the display it measures.
        if (poll(&pfd, 1, 50) == 0) XSync(ctrl, False);
        XRecordProcessReplies(data);
    }
    XRecordDisableContext(ctrl, ctx);
    XSync(ctrl, False);
    XRecordProcessReplies(data);
    XRecordFreeContext(ctrl, ctx);
    XSync(ctrl, False);
    XCloseDisplay(data);
    XCloseDisplay(ctrl);
    return 0;
}
