#pragma once
#include "Platform.h"

namespace platform::x11 {

class MonitorWatch;

// Synthetic pointer and button events through XTest on the primary display.
class X11Mouse : public MouseOutput {
  public:
    explicit X11Mouse(MonitorWatch& monitor);
    void moveTo(std::int32_t ax, std::int32_t ay) override;
    void press(MouseButton button, std::int32_t ax, std::int32_t ay) override;
    void release(MouseButton button, std::int32_t ax, std::int32_t ay) override;
    std::string unavailableReason() override;

  private:
    void button_(MouseButton button, bool down);
    MonitorWatch& monitor_;
};

}  // namespace platform::x11
