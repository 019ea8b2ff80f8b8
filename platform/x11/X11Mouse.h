#pragma once
#include "Platform.h"

namespace platform::x11 {

class MonitorWatch;

// Synthetic pointer and button events through XTest on the primary display.
class X11Mouse : public MouseOutput {
  public:
    explicit X11Mouse(MonitorWatch& monitor);
    void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) override;

  private:
    MonitorWatch& monitor_;
};

}  // namespace platform::x11
