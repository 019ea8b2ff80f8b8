#pragma once
// Virtual-key codes: the Windows numbering a hotkey value keeps in its low byte, with the
// modifier bits above it. Here they get their readable names. The toolkit's key codes and the
// X server's keysyms for them live beside the code that speaks those numberings
// (app/QtKeys, platform/x11/Keysyms), so the core knows neither.

#include <cstdint>
#include <string>
#include <vector>

namespace pressark::hotkeys {

// A readable name of the key: "F7", "A", "Page Up", "Num 5", ";"; abbreviated: "PgUp",
// "Num5". Empty when unknown.
std::string vkName(int vk, bool abbreviated = false);

// Every virtual-key code that has a name, in rising order.
std::vector<int> knownVks();

}  // namespace pressark::hotkeys
