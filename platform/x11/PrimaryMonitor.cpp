#include <QGuiApplication>

#include "platform/x11/PrimaryMonitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace pressark::platform::x11 {

namespace {

bool crtcRect(Display* dpy, XRRScreenResources* res, RROutput output, MonitorRect& out) {
    XRROutputInfo* info = XRRGetOutputInfo(dpy, res, output);
    if (!info) return false;
    bool ok = false;
    if (info->connection == RR_Connected && info->crtc) {
        if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(dpy, res, info->crtc)) {
            if (crtc->width > 0 && crtc->height > 0) {
                out = {crtc->x, crtc->y, static_cast<int>(crtc->width),
                       static_cast<int>(crtc->height)};
                ok = true;
            }
            XRRFreeCrtcInfo(crtc);
        }
    }
    XRRFreeOutputInfo(info);
    return ok;
}

// RandR 1.5 lists the monitors of the active outputs, the primary one flagged, in one round
// trip: playback reads the primary monitor for every entry and every move, so this matters.
bool fromMonitorList(Display* dpy, Window root, MonitorRect& out) {
    int major = 0, minor = 0;
    if (!XRRQueryVersion(dpy, &major, &minor) || major < 1 || (major == 1 && minor < 5))
        return false;
    int n = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(dpy, root, True, &n);
    if (!monitors) return false;
    const XRRMonitorInfo* pick = nullptr;
    for (int i = 0; i < n && !pick; ++i)
        if (monitors[i].primary && monitors[i].width > 0 && monitors[i].height > 0)
            pick = &monitors[i];
    for (int i = 0; i < n && !pick; ++i)
        if (monitors[i].width > 0 && monitors[i].height > 0) pick = &monitors[i];
    if (pick) out = {pick->x, pick->y, pick->width, pick->height};
    XRRFreeMonitors(monitors);
    return pick != nullptr;
}

// Xorg turns RandR off when it joins several screens into one with Xinerama: the heads are
// then the monitors, the first one primary (Xinerama flags none; the first screen of the
// server's layout is the one a person sets up as the main one).
bool fromXinerama(Display* dpy, MonitorRect& out) {
    int eventBase = 0, errorBase = 0;
    if (!XineramaQueryExtension(dpy, &eventBase, &errorBase) || !XineramaIsActive(dpy))
        return false;
    int n = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(dpy, &n);
    if (!heads) return false;
    const bool ok = n > 0 && heads[0].width > 0 && heads[0].height > 0;
    if (ok) out = {heads[0].x_org, heads[0].y_org, heads[0].width, heads[0].height};
    XFree(heads);
    return ok;
}

}  // namespace

MonitorRect primaryMonitor(Display* dpy) {
    Window root = DefaultRootWindow(dpy);
    MonitorRect rect{0, 0, DisplayWidth(dpy, DefaultScreen(dpy)),
                     DisplayHeight(dpy, DefaultScreen(dpy))};
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(dpy, &eventBase, &errorBase)) {
        fromXinerama(dpy, rect);
        return rect;
    }
    if (fromMonitorList(dpy, root, rect)) return rect;

    // The screen size can change at any time; ask the server rather than a cached value.
    XWindowAttributes attrs;
    if (XGetWindowAttributes(dpy, root, &attrs)) rect = {0, 0, attrs.width, attrs.height};

    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res) return rect;
    MonitorRect found;
    bool ok = false;
    if (RROutput primary = XRRGetOutputPrimary(dpy, root)) ok = crtcRect(dpy, res, primary, found);
    for (int i = 0; !ok && i < res->noutput; ++i) ok = crtcRect(dpy, res, res->outputs[i], found);
    XRRFreeScreenResources(res);
    return ok ? found : rect;
}

MonitorWatch::~MonitorWatch() {
    if (dpy_) XCloseDisplay(dpy_);
}

bool MonitorWatch::open() {
    Display* qt = qtDisplay();
    if (!qt) return false;
    dpy_ = XOpenDisplay(DisplayString(qt));
    if (!dpy_) return false;
    Window root = DefaultRootWindow(dpy_);
    int eventBase = 0, errorBase = 0;
    if (XRRQueryExtension(dpy_, &eventBase, &errorBase))
        XRRSelectInput(
            dpy_, root,
            RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    // A monitor set by a client, and a new screen size, are told through the root window's
    // configure notice.
    XSelectInput(dpy_, root, StructureNotifyMask);
    XSync(dpy_, False);  // selected before the first reading: no change can slip between
    return true;
}

MonitorRect MonitorWatch::get() {
    if (!dpy_ && !failed_) failed_ = !open();
    if (failed_) {
        // No notices to go by: the monitor is read again once between two pumps.
        if (!checked_) {
            Display* qt = qtDisplay();
            rect_ = qt ? primaryMonitor(qt) : MonitorRect{};
            checked_ = true;
        }
        return rect_;
    }
    // Takes in whatever notices the socket holds, without waiting; any one of them may
    // change the primary monitor.
    if (!checked_) {
        while (XEventsQueued(dpy_, QueuedAfterReading) > 0) {
            XEvent event;
            XNextEvent(dpy_, &event);
            stale_ = true;
        }
        checked_ = true;
    }
    if (stale_) {
        rect_ = primaryMonitor(dpy_);
        stale_ = false;
    }
    return rect_;
}

Display* qtDisplay() {
    if (!qGuiApp) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace pressark::platform::x11
