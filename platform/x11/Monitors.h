#pragma once
// The monitors' rectangles on the X screen, the primary one first: RandR's monitors (the one
// marked primary, else the first listed), or with an older RandR the active outputs (the
// primary output, else the first); without RandR the Xinerama heads (the first one primary);
// else the whole root window.

#include <vector>

// Xlib's macros clash with Qt's headers: keep Xlib out of headers, and include it after Qt.
typedef struct _XDisplay Display;

namespace pressark::platform::x11 {

struct MonitorRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Never empty: the root window stands in where nothing else tells.
std::vector<MonitorRect> readMonitors(Display* display);

// The monitors, kept current without a server round trip per reading: a connection of
// its own asks the server for every change of the outputs, the monitors or the screen size,
// and the monitors are read again only when such a notice has come in. Checking for notices is
// one read of the socket, where asking the server costs a round trip (well over 100 us on a
// busy desktop) for every entry of a playback and every captured press. The socket is read
// once between two pumps of the message queue: playback converts an entry and moves the
// pointer right after its pump, so each entry still sees the screen of its moment.
class MonitorWatch {
  public:
    MonitorWatch() = default;
    MonitorWatch(const MonitorWatch&) = delete;
    MonitorWatch& operator=(const MonitorWatch&) = delete;
    ~MonitorWatch();
    MonitorRect get() { return all().front(); }  // the primary one
    // Every monitor in root window coordinates, the primary first; never empty.
    const std::vector<MonitorRect>& all();
    void expire() { checked_ = false; }  // at each pump

  private:
    bool open();

    Display* dpy_ = nullptr;
    bool failed_ = false;   // no connection of its own: readings ask Qt's
    bool stale_ = true;     // a notice came in since the last reading
    bool checked_ = false;  // read since the last pump (the socket, or Qt's display)
    std::vector<MonitorRect> monitors_{MonitorRect{}};
};

// Qt's own Xlib connection.
Display* qtDisplay();

}  // namespace pressark::platform::x11
