#pragma once
// Synthetic pointer input on KWin through its fake input protocol (org_kde_kwin_fake_input),
// on a connection of our own. KWin offers the protocol only to a program whose desktop entry
// starts it by its absolute path and names the interface in X-KDE-Wayland-Interfaces.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/wayland/PointerRoute.h"

namespace pressark::platform::kde {

// True when the compositor of WAYLAND_DISPLAY offers this program fake input with absolute
// motion.
bool kwinOffersFakeInput();

class KwinFakeInput : public wayland::PointerRoute {
  public:
    KwinFakeInput();
    ~KwinFakeInput() override;  // releases what is still down
    // MouseOutput: pixels of the primary output, in the compositor's logical pixels.
    void moveTo(std::int32_t x, std::int32_t y) override;
    std::string unavailableReason() override;
    std::optional<PixelPoint> pointerPosition() override { return std::nullopt; }
    std::string pointerUnreadableReason() override;

    struct Connection;

  protected:
    wayland::RouteConnection& connection() override;
    bool sendButton(MouseButton button, bool down) override;

  private:
    std::unique_ptr<Connection> c_;
};

}  // namespace pressark::platform::kde
