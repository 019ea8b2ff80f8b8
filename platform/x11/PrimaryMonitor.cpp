#include <QGuiApplication>

#include "PrimaryMonitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform::x11 {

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

}  // namespace

MonitorRect primaryMonitor(Display* dpy) {
    Window root = DefaultRootWindow(dpy);
    MonitorRect rect{0, 0, DisplayWidth(dpy, DefaultScreen(dpy)),
                     DisplayHeight(dpy, DefaultScreen(dpy))};
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(dpy, &eventBase, &errorBase)) return rect;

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

Display* qtDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace platform::x11
