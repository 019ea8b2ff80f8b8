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

// The primary monitor as read on Qt's display, at most once between two pumps of the message
// queue: playback converts an entry and moves the pointer after its pump, so each entry still
// sees the screen of its moment, at the cost of one server round trip instead of three.
class MonitorReading {
  public:
    MonitorRect get();
    void expire() { fresh_ = false; }  // at each pump

  private:
    MonitorRect rect_;
    bool fresh_ = false;
};

// Qt's own Xlib connection.
Display* qtDisplay();

}  // namespace platform::x11
