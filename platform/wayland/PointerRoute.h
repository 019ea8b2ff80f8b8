#pragma once
// A way to press the pointer's buttons in a Wayland session: wlroots' virtual pointer, or
// KWin's fake input. Each keeps a connection of its own and reads it at every pump.

#include "core/platform/Platform.h"

namespace pressark::platform::wayland {

class PointerRoute : public MouseOutput, public Screen {
  public:
    // Reads what the compositor sent (outputs added, changed or gone) without waiting.
    virtual void readEvents() = 0;
    // Lets go of every button still held down; a close calls it in case a run was cut short.
    virtual void releaseAll() = 0;
};

}  // namespace pressark::platform::wayland
