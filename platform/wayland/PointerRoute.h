#pragma once
// A way to press the pointer's buttons in a Wayland session: wlroots' virtual pointer, or
// KWin's fake input. Each keeps a connection of its own and reads it at every pump.

#include "core/platform/Platform.h"

namespace pressark::platform::wayland {

// Why a route cannot click, where its connection is the cause: the same for every route.
inline constexpr const char* kNoCompositor =
    "Pressark cannot reach the Wayland compositor (WAYLAND_DISPLAY), so nothing can be clicked.";
inline constexpr const char* kConnectionLost =
    "The connection to the Wayland compositor was lost; start Pressark again.";
inline constexpr const char* kNoScreen = "The Wayland compositor shows no screen to click on.";

class PointerRoute : public MouseOutput, public Screen {
  public:
    // Reads what the compositor sent (outputs added, changed or gone) without waiting.
    virtual void readEvents() = 0;
    // Lets go of every button still held down; a close calls it in case a run was cut short.
    virtual void releaseAll() = 0;
};

}  // namespace pressark::platform::wayland
