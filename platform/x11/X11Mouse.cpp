// Qt before any X11 header: Xlib's macros clash with Qt's.
#include <QGuiApplication>

#include "platform/x11/X11Mouse.h"

#include <algorithm>
#include <cstdint>

#include "platform/x11/Monitors.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace pressark::platform::x11 {

namespace {

unsigned int xButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return Button1;
        case MouseButton::Middle:
            return Button2;
        case MouseButton::Right:
            break;
    }
    return Button3;
}

// A position on the X screen from the monitor's corner and a pixel on it, within the 16-bit
// range the protocol carries (the server keeps the pointer on the screen).
int screenCoordinate(int corner, std::int32_t pixel) {
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{corner} + pixel, INT16_MIN, INT16_MAX));
}

// Xlib keeps a record of each request it sends on a connection whose events another library
// reads (Qt's), until a reply to that request or a later one comes in; fake input gets no
// reply, and Xlib makes a round trip of its own only when some 65,000 are unanswered, a
// megabyte or more held by then. A round trip once this many are unanswered keeps the
// memory flat (about 130 KB at most) for a fraction of a millisecond every few thousand
// requests (an entry's move and click are three, besides the window's own).
constexpr unsigned long kUnansweredLimit = 4096;

// Each event reaches the server as it is made, not at the next pump.
void send(Display* dpy) {
    if (NextRequest(dpy) - LastKnownRequestProcessed(dpy) > kUnansweredLimit)
        XSync(dpy, False);
    else
        XFlush(dpy);
}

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

std::string X11Mouse::unavailableReason() {
    Display* dpy = qtDisplay();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!dpy || !XTestQueryExtension(dpy, &event, &error, &major, &minor))
        return "The display server cannot take synthetic input: its XTEST extension is missing "
               "or turned off, so nothing can be clicked. Run Pressark on an X server with "
               "XTEST.";
    return {};
}

std::optional<PixelPoint> X11Mouse::pointerPosition() {
    Display* dpy = qtDisplay();
    if (!dpy) return std::nullopt;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rootX, &rootY, &winX, &winY,
                       &mask))
        return std::nullopt;  // on another screen of the display
    const MonitorRect m = monitor_.get();
    return PixelPoint{rootX - m.x, rootY - m.y};
}

void X11Mouse::moveTo(std::int32_t x, std::int32_t y) {
    Display* dpy = qtDisplay();
    if (!dpy) return;
    const MonitorRect m = monitor_.get();
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), screenCoordinate(m.x, x),
                         screenCoordinate(m.y, y), CurrentTime);
    send(dpy);
}

// Button events carry no position of their own: the pointer is where the last move put it.
void X11Mouse::press(MouseButton button, std::int32_t, std::int32_t) {
    sendButton(button, true);
}

void X11Mouse::release(MouseButton button, std::int32_t, std::int32_t) {
    sendButton(button, false);
}

void X11Mouse::startGuard() {
    Display* dpy = qtDisplay();
    if (!dpy) return;
    if (!guard_) guard_.emplace(DisplayString(dpy));
    guard_->start();
}

void X11Mouse::sendButton(MouseButton button, bool down) {
    Display* dpy = qtDisplay();
    if (!dpy) return;
    const unsigned bit = 1u << (xButton(button) - 1);
    if (!guard_) guard_.emplace(DisplayString(dpy));
    // The guardian hears of a press before the server has it, and of a release after.
    if (down) guard_->held(held_ |= bit);
    XTestFakeButtonEvent(dpy, xButton(button), down ? True : False, CurrentTime);
    send(dpy);
    if (!down) guard_->held(held_ &= ~bit);
}

}  // namespace pressark::platform::x11
