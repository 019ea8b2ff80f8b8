#pragma once
// The backend for KWin's Wayland session: the Wayland window, notices and pump of
// platform/wayland, with the clicks made through KWin's fake input.

#include <string>

#include "platform/wayland/WaylandPlatform.h"

namespace pressark::platform::kde {

class KdePlatform : public wayland::WaylandPlatform {
  public:
    explicit KdePlatform(const std::string& programPath);
};

}  // namespace pressark::platform::kde
