#include "X11Hotkeys.h"

// Filled in with the hotkeys backend.
namespace platform::x11 {

X11Hotkeys::X11Hotkeys() = default;
X11Hotkeys::~X11Hotkeys() = default;
std::uint16_t X11Hotkeys::globalAddAtom(const std::string&) { return 0; }
void X11Hotkeys::globalDeleteAtom(std::uint16_t) {}
bool X11Hotkeys::registerHotKey(QObject*, int, std::uint32_t, std::uint32_t) { return false; }
void X11Hotkeys::unregisterHotKey(QObject*, int) {}

}  // namespace platform::x11
