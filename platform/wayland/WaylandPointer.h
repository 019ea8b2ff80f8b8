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
    void press(MouseButton button, std::int32_t x, std::int32_t y) override;
    void release(MouseButton button, std::int32_t x, std::int32_t y) override;
    std::string unavailableReason() override;
    // The virtual pointer protocol only sends: no position can be read back.
    std::optional<PixelPoint> pointerPosition() override { return std::nullopt; }
    std::string pointerUnreadableReason() override;
    // Screen: the primary output. Wayland names none; the one at the layout's origin counts,
    // else the first the compositor announced.
    int width() override;
    int height() override;
    void readEvents() override;
    void releaseAll() override;

    struct Connection;

  private:
    void sendButton(MouseButton button, bool down);
    bool ensurePointer();
    std::unique_ptr<Connection> c_;
    Clock& clock_;
};

}  // namespace pressark::platform::wayland
