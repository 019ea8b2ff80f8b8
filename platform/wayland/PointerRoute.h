#pragma once
// A way to press the pointer's buttons in a Wayland session: wlroots' virtual pointer, or
// KWin's fake input. Each keeps a connection of its own and reads it at every pump; what they
// do alike on it is done here once.

#include "core/platform/Platform.h"

namespace pressark::platform::wayland {

// Why a route cannot click, where its connection is the cause: the same for every route.
inline constexpr const char* kNoCompositor =
    "Pressark cannot reach the Wayland compositor (WAYLAND_DISPLAY), so nothing can be clicked.";
inline constexpr const char* kConnectionLost =
    "The connection to the Wayland compositor was lost; start Pressark again.";
inline constexpr const char* kNoScreen = "The Wayland compositor shows no screen to click on.";

struct RouteConnection;

class PointerRoute : public MouseOutput, public Screen {
  public:
    // Button events carry no position of their own: the pointer is where the last move put it.
    void press(MouseButton button, std::int32_t x, std::int32_t y) override;
    void release(MouseButton button, std::int32_t x, std::int32_t y) override;
    // Screen: the primary output, in the compositor's logical pixels.
    int width() override;
    int height() override;
    // Every output, counted from the primary's corner; the primary alone while none is known.
    std::vector<PixelRect> monitors() override;
    // Reads what the compositor sent (outputs added, changed or gone) without waiting.
    void readEvents();
    // Lets go of every button still held down; a close calls it in case a run was cut short.
    void releaseAll();

  protected:
    virtual RouteConnection& connection() = 0;
    // Sends one button event to the compositor; false when it could not be sent.
    virtual bool sendButton(MouseButton button, bool down) = 0;

  private:
    // Sends the event and keeps the held buttons to it.
    void setButton(MouseButton button, bool down);
};

}  // namespace pressark::platform::wayland
