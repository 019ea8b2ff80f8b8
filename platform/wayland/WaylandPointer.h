#pragma once
// Synthetic pointer input on a wlroots compositor (sway and its kin) through the virtual
// pointer protocol, on a connection of our own: Qt's connection is busy with the window, and
// a command-line run has no window at all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/wayland/PointerRoute.h"

namespace pressark::platform::wayland {

// True when the compositor of WAYLAND_DISPLAY can be reached and offers the virtual pointer.
bool compositorOffersVirtualPointer();

class WaylandPointer : public PointerRoute {
  public:
    explicit WaylandPointer(Clock& clock);
    ~WaylandPointer() override;  // releases what is still down
    // MouseOutput: pixels of the primary output, in the compositor's logical pixels.
    void moveTo(std::int32_t x, std::int32_t y) override;
    std::string unavailableReason() override;
    // The virtual pointer protocol only sends: no position can be read back.
    std::optional<PixelPoint> pointerPosition() override { return std::nullopt; }
    std::string pointerUnreadableReason() override;

    struct Connection;

  protected:
    RouteConnection& connection() override;
    bool sendButton(MouseButton button, bool down) override;

  private:
    bool ensurePointer();
    std::unique_ptr<Connection> c_;
    Clock& clock_;
};

}  // namespace pressark::platform::wayland
