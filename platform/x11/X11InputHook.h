#pragma once
#include <memory>

#include "core/platform/Platform.h"

namespace pressark::platform::x11 {

class MonitorWatch;

// System-wide button presses through the RECORD extension. The recording runs on a data
// connection of its own, read on the GUI thread through a socket notifier; only button
// device events are in its range, never keys. Left and right presses reach the handler
// with coordinates relative to the primary monitor and the server's own time stamp.
class X11InputHook : public InputHook {
  public:
    // Coordinates are taken relative to the primary monitor as the watch sees it.
    explicit X11InputHook(MonitorWatch& monitor);
    ~X11InputHook() override;
    HookHandle installInputHook(std::function<void(const RecordedPress&)> onPress,
                                std::function<void()> onLost) override;
    void removeInputHook(HookHandle hook) override;
    std::string refusalReason() override { return {}; }

    struct Recording;  // one installed hook: its connections, context and notifier

  private:
    // How a recording ends: lost under us (nothing left to disable), dropped (disabled; what
    // the server still holds is thrown away: a new hook takes over, or the backend goes) or
    // removed on request (disabled, and every press the server recorded before that still
    // reaches the handler).
    enum class Ending { Lost, Dropped, Removed };

    void onReadable();
    void deliverPending();
    void endRecording(Ending how);

    std::unique_ptr<Recording> rec_;
    MonitorWatch& monitor_;
    HookHandle nextHandle_ = 1;
};

}  // namespace pressark::platform::x11
