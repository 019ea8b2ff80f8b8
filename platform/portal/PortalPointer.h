#pragma once
// Synthetic pointer input through the desktop's RemoteDesktop portal (xdg-desktop-portal), the
// route GNOME offers: one portal session for the program's life, opened at the first run so
// that the desktop's "Remote desktop" request comes when the user asks for a click.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/platform/Platform.h"

namespace pressark::platform::portal {

// Where the portal's restore token is kept between program runs (the settings file); a
// portal of version 2 or later gives one back at each start, good for one use.
struct TokenStore {
    std::function<std::string()> load;
    std::function<void(const std::string&)> store;
};

class PortalPointer : public MouseOutput, public Screen {
  public:
    explicit PortalPointer(TokenStore tokens);
    ~PortalPointer() override;  // releases what is still down, closes the session
    // MouseOutput: pixels of the primary display (the stream at the layout's origin, else the
    // leftmost). Each call waits for the portal's reply: the portal handles calls on threads,
    // and calls sent without waiting arrive out of order.
    void moveTo(std::int32_t x, std::int32_t y) override;
    void press(MouseButton button, std::int32_t x, std::int32_t y) override;
    void release(MouseButton button, std::int32_t x, std::int32_t y) override;
    // Opens the session when none is open: the desktop asks the user, and this waits for the
    // answer. Empty once the pointer was granted.
    std::string unavailableReason() override;
    // Closes the request the desktop shows its dialog for, and the session being opened.
    void withdrawQuestion() override;
    std::string lostReason() override;
    std::optional<PixelPoint> pointerPosition() override { return std::nullopt; }
    std::string pointerUnreadableReason() override;
    // Screen: the primary stream once a session is open; before, the toolkit's screen at the
    // layout's origin.
    int width() override;
    int height() override;
    // The shared streams counted from the primary one's corner, the primary first; before a
    // session, the primary alone.
    std::vector<PixelRect> monitors() override;

    struct Session;

  private:
    void sendButton(MouseButton button, bool down);
    std::unique_ptr<Session> s_;
};

}  // namespace pressark::platform::portal
