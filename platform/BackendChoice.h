#pragma once
// The one place that picks the Linux backend for the session, for the window and for a run
// without one: X11 (alone or through XWayland), or a native Wayland window that clicks
// through wlroots' virtual pointer, KWin's fake input or the RemoteDesktop portal.

#include <memory>
#include <optional>
#include <string>

#include "platform/qt/QtBackend.h"

namespace pressark::platform {

enum class Backend { X11, Wayland, Kde, Portal };

struct BackendChoice {
    Backend backend = Backend::X11;
    // What the user is told once at start about the choice; empty when there is nothing to say.
    std::string notice;

    // Every backend but X11's has a native Wayland window.
    bool waylandWindow() const { return backend != Backend::X11; }
    // The portal asks the user for the pointer when a run needs it, not at start.
    bool asksForInputAtRun() const { return backend == Backend::Portal; }
};

// asked: --backend's word (x11, wayland, kde, portal), or empty for the session's own: the
// virtual pointer where the compositor offers it; on GNOME the portal; on KDE KWin's fake
// input, else the portal; else X11 (through XWayland on Wayland, which the notice says).
BackendChoice chooseBackend(const std::string& asked);

// Sets Qt up for the chosen window, before the application object is made. Why the program
// cannot start here, in one line; empty when nothing is missing that can be seen yet.
std::string prepareQt(const BackendChoice& choice);
// The line for a display that Qt cannot open as the application object is made.
std::string displayProblem(const BackendChoice& choice);
// Whether a message of Qt's says that the connection to the display broke while the program
// ran (the compositor or the X server ended), on which Qt ends the program; and the line the
// program says instead.
bool saysConnectionBroke(const std::string& qtMessage);
std::string connectionLost(const BackendChoice& choice);

// The chosen backend for the program file that runs; needs the application object.
std::unique_ptr<qt::QtBackend> makeBackend(const BackendChoice& choice);

// Where the system gives no global hotkeys: a few words for beside the hotkey fields on what
// to do instead, and the whole explanation. Nothing where the hotkeys work.
struct HotkeyHint {
    std::string shortText;
    std::string whole;
};
std::optional<HotkeyHint> hotkeyHint(const BackendChoice& choice);

}  // namespace pressark::platform
