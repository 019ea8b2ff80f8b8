#pragma once
#include <optional>

#include "core/platform/Platform.h"
#include "platform/x11/ReleaseGuard.h"

namespace pressark::platform::x11 {

class MonitorWatch;

// Synthetic pointer and button events through XTest on the primary display. What it holds
// down is released by a guardian (ReleaseGuard.h) if the program ends without releasing it.
class X11Mouse : public MouseOutput {
  public:
    explicit X11Mouse(MonitorWatch& monitor);
    // Pixels of the primary monitor, placed on the X screen where that monitor stands.
    void moveTo(std::int32_t x, std::int32_t y) override;
    void press(MouseButton button, std::int32_t x, std::int32_t y) override;
    void release(MouseButton button, std::int32_t x, std::int32_t y) override;
    std::string unavailableReason() override;
    std::optional<PixelPoint> pointerPosition() override;
    std::string pointerUnreadableReason() override { return {}; }
    // Makes sure the guardian runs, before a run's first press: starting it then takes
    // nothing from the run's time.
    void startGuard();

  private:
    void sendButton(MouseButton button, bool down);
    MonitorWatch& monitor_;
    std::optional<ReleaseGuard> guard_;  // from the first press
    unsigned held_ = 0;                  // the X buttons down, one bit each
};

}  // namespace pressark::platform::x11
