#pragma once
#include "core/platform/Platform.h"

namespace pressark::platform::x11 {

class MonitorWatch;

// Synthetic pointer and button events through XTest on the primary display.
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

  private:
    void sendButton(MouseButton button, bool down);
    MonitorWatch& monitor_;
};

}  // namespace pressark::platform::x11
