#pragma once
// X keysyms of the virtual-key codes (core/hotkeys/KeyNames.h), for the hotkey grabs: the X
// server's numbering stays beside the X code. Needs no X headers.

#include <cstdint>

namespace pressark::platform::x11 {

// The X keysym a virtual-key code stands for, 0 when it has none.
std::uint32_t keysymFromVk(int vk);

// The virtual-key code of an X keysym, 0 when there is none. The shifted symbols of a US
// layout give the code of the key that carries them, and the keypad keysyms without NumLock
// give the navigation codes, as the system does.
int vkFromKeysym(std::uint32_t keysym);

}  // namespace pressark::platform::x11
