#include <QGuiApplication>

#include "platform/x11/Monitors.h"

#include <algorithm>
#include <cstddef>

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

// The monitor marked primary goes first; the others keep the server's order.
void putFirst(std::vector<MonitorRect>& monitors, std::size_t primary) {
    if (primary < monitors.size())
        std::rotate(monitors.begin(), monitors.begin() + static_cast<std::ptrdiff_t>(primary),
                    monitors.begin() + static_cast<std::ptrdiff_t>(primary) + 1);
}

// RandR 1.5 lists the monitors of the active outputs and those a client set, the primary one
// flagged, in one round trip.
bool fromMonitorList(Display* dpy, Window root, std::vector<MonitorRect>& out) {
    int major = 0, minor = 0;
    if (!XRRQueryVersion(dpy, &major, &minor) || major < 1 || (major == 1 && minor < 5))
        return false;
    int n = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(dpy, root, True, &n);
    if (!monitors) return false;
    std::vector<MonitorRect> found;
    std::size_t primary = 0;
    bool primaryFound = false;
    for (int i = 0; i < n; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        if (m.width <= 0 || m.height <= 0) continue;
        if (m.primary && !primaryFound) {
            primary = found.size();
            primaryFound = true;
        }
        found.push_back({m.x, m.y, m.width, m.height});
    }
    XRRFreeMonitors(monitors);
    if (found.empty()) return false;
    putFirst(found, primary);
    out = std::move(found);
    return true;
}

// An older RandR: the active outputs, the primary output first.
bool fromOutputs(Display* dpy, Window root, std::vector<MonitorRect>& out) {
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res) return false;
    const RROutput primaryOutput = XRRGetOutputPrimary(dpy, root);
    std::vector<MonitorRect> found;
    std::size_t primary = 0;
    bool primaryFound = false;
    for (int i = 0; i < res->noutput; ++i) {
        MonitorRect rect;
        if (!crtcRect(dpy, res, res->outputs[i], rect)) continue;
        if (res->outputs[i] == primaryOutput && !primaryFound) {
            primary = found.size();
            primaryFound = true;
        }
        found.push_back(rect);
    }
    XRRFreeScreenResources(res);
    if (found.empty()) return false;
    putFirst(found, primary);
    out = std::move(found);
    return true;
}

// Xorg turns RandR off when it joins several screens into one with Xinerama: the heads are
// then the monitors, the first one primary (Xinerama flags none; the first screen of the
// server's layout is the one a person sets up as the main one).
bool fromXinerama(Display* dpy, std::vector<MonitorRect>& out) {
    int eventBase = 0, errorBase = 0;
    if (!XineramaQueryExtension(dpy, &eventBase, &errorBase) || !XineramaIsActive(dpy))
        return false;
    int n = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(dpy, &n);
    if (!heads) return false;
    std::vector<MonitorRect> found;
    // The first head is the primary one even where another follows it: a first head of no
    // size leaves the root window to stand in, as before.
    const bool ok = n > 0 && heads[0].width > 0 && heads[0].height > 0;
    for (int i = 0; ok && i < n; ++i)
        if (heads[i].width > 0 && heads[i].height > 0)
            found.push_back({heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height});
    XFree(heads);
    if (!ok) return false;
    out = std::move(found);
    return true;
}

}  // namespace

std::vector<MonitorRect> readMonitors(Display* dpy) {
    Window root = DefaultRootWindow(dpy);
    std::vector<MonitorRect> monitors{MonitorRect{0, 0, DisplayWidth(dpy, DefaultScreen(dpy)),
                                                  DisplayHeight(dpy, DefaultScreen(dpy))}};
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(dpy, &eventBase, &errorBase)) {
        fromXinerama(dpy, monitors);
        return monitors;
    }
    if (fromMonitorList(dpy, root, monitors)) return monitors;

    // The screen size can change at any time; ask the server rather than a cached value.
    XWindowAttributes attrs;
    if (XGetWindowAttributes(dpy, root, &attrs))
        monitors = {MonitorRect{0, 0, attrs.width, attrs.height}};
    fromOutputs(dpy, root, monitors);
    return monitors;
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

const std::vector<MonitorRect>& MonitorWatch::all() {
    if (!dpy_ && !failed_) failed_ = !open();
    if (failed_) {
        // No notices to go by: the monitors are read again once between two pumps.
        if (!checked_) {
            Display* qt = qtDisplay();
            monitors_ = qt ? readMonitors(qt) : std::vector<MonitorRect>{MonitorRect{}};
            checked_ = true;
        }
        return monitors_;
    }
    // Takes in whatever notices the socket holds, without waiting; any one of them may
    // change the monitors.
    if (!checked_) {
        while (XEventsQueued(dpy_, QueuedAfterReading) > 0) {
            XEvent event;
            XNextEvent(dpy_, &event);
            stale_ = true;
        }
        checked_ = true;
    }
    if (stale_) {
        monitors_ = readMonitors(dpy_);
        stale_ = false;
    }
    return monitors_;
}

Display* qtDisplay() {
    if (!qGuiApp) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace pressark::platform::x11
