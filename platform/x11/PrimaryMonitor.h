#pragma once
// The primary display's rectangle on the X screen: the RandR primary output, else the first
// active output, else the whole root window.

// Xlib's macros clash with Qt's headers: keep Xlib out of headers, and include it after Qt.
typedef struct _XDisplay Display;

namespace platform::x11 {

struct MonitorRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

MonitorRect primaryMonitor(Display* display);

// Qt's own Xlib connection.
Display* qtDisplay();

}  // namespace platform::x11
