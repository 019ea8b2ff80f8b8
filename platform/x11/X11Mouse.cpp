// Qt before any X11 header: Xlib's macros clash with Qt's.
#include <QGuiApplication>

#include "X11Mouse.h"

#include "PrimaryMonitor.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace platform::x11 {

namespace {

// The pixel an absolute coordinate stands for: round(a * extent / 65535), halves away from
// zero. For extents below 65535 it gives back exactly the pixel that was converted.
int pixelOf(std::int32_t a, int extent) {
    const std::int64_t twice = 2 * static_cast<std::int64_t>(a) * extent;
    constexpr std::int64_t kDivisor = 2 * 65535;
    if (twice >= 0) return static_cast<int>((twice + 65535) / kDivisor);
    return -static_cast<int>((-twice + 65535) / kDivisor);
}

struct ButtonFlag {
    std::uint32_t flag;
    unsigned int button;
    bool press;
};

constexpr ButtonFlag kButtons[] = {
    {MOUSEEVENTF_LEFTDOWN, Button1, true},
    {MOUSEEVENTF_LEFTUP, Button1, false},
    {MOUSEEVENTF_RIGHTDOWN, Button3, true},
    {MOUSEEVENTF_RIGHTUP, Button3, false},
};

}  // namespace

X11Mouse::X11Mouse(MonitorWatch& monitor) : monitor_(monitor) {
    // Qt asks for every change of the keyboard state, and XKB counts the pointer buttons in
    // it: each press and release played would wake our own event queue twice, in the middle
    // of the click. Qt reads only modifiers and groups from these notices.
    if (Display* dpy = qtDisplay()) {
        XkbSelectEventDetails(dpy, XkbUseCoreKbd, XkbStateNotify, XkbAllStateComponentsMask,
                              XkbAllStateComponentsMask & ~XkbPointerButtonMask);
        XFlush(dpy);
    }
}

void X11Mouse::mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) {
    Display* dpy = qtDisplay();
    if (!dpy) return;
    // Button events carry no position of their own: only the move flag moves the pointer.
    if (flags & MOUSEEVENTF_MOVE) {
        if (flags & MOUSEEVENTF_ABSOLUTE) {
            const MonitorRect m = monitor_.get();
            XTestFakeMotionEvent(dpy, DefaultScreen(dpy), m.x + pixelOf(dx, m.width),
                                 m.y + pixelOf(dy, m.height), CurrentTime);
        } else {
            XTestFakeRelativeMotionEvent(dpy, dx, dy, CurrentTime);
        }
        XFlush(dpy);  // each event reaches the server as it is made, not at the next pump
    }
    for (const ButtonFlag& b : kButtons) {
        if (!(flags & b.flag)) continue;
        XTestFakeButtonEvent(dpy, b.button, b.press ? True : False, CurrentTime);
        XFlush(dpy);
    }
}

}  // namespace platform::x11
