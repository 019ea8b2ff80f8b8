#include "X11Mouse.h"

// Filled in with the playback backend.
namespace platform::x11 {

void X11Mouse::mouseEvent(std::uint32_t, std::int32_t, std::int32_t) {}

}  // namespace platform::x11
