#pragma once
#include "Platform.h"

namespace platform::x11 {

// Synthetic pointer and button events through XTest on the primary display.
class X11Mouse : public MouseOutput {
public:
    void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) override;
};

}  // namespace platform::x11
