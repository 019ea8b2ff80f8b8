#pragma once
// What the Linux pointer routes that speak in evdev input codes (the virtual pointer, KWin's
// fake input, the RemoteDesktop portal) share about buttons: the code each button is sent as,
// and which buttons a route holds down, so that its end lets go of each.

#include <linux/input-event-codes.h>

#include <array>
#include <cstdint>

#include "core/platform/Platform.h"

namespace pressark::platform::evdev {

inline std::uint32_t inputCodeOf(MouseButton button) {
    return button == MouseButton::Left     ? BTN_LEFT
           : button == MouseButton::Middle ? BTN_MIDDLE
                                           : BTN_RIGHT;
}

class PressedButtons {
  public:
    void set(MouseButton button, bool down) { down_[index(button)] = down; }
    void clear() { down_ = {}; }
    // Calls release(button) for each button still down.
    template <class Release>
    void releaseEach(Release release) {
        for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
            if (down_[index(button)]) release(button);
    }

  private:
    static std::size_t index(MouseButton button) { return static_cast<std::size_t>(button); }
    std::array<bool, 3> down_{};
};

}  // namespace pressark::platform::evdev
