#pragma once
// Virtual-key codes (the Windows numbering a hotkey value keeps in its low byte) and their
// counterparts: Qt key codes for the edit control, X keysyms for the grabbing backend, and
// readable names for display. Pure tables: no display, no X headers.

#include <cstdint>
#include <string>
#include <vector>

namespace hotkeys {

// Hotkey value bits above the virtual-key code.
inline constexpr std::uint16_t kShiftBit = 0x2000;
inline constexpr std::uint16_t kCtrlBit = 0x4000;
inline constexpr std::uint16_t kAltBit = 0x8000;

// The virtual-key code of a Qt key, 0 when there is none. keypad: the key came from the
// numeric keypad (Qt::KeypadModifier). The shifted symbols of a US layout ('!', '{', ...) give
// the code of the key that carries them, as the system's hotkey control reports the key.
int vkFromQtKey(int qtKey, bool keypad);

// The Qt key that gives a virtual-key code, and whether it comes from the keypad; key 0 when
// there is none.
struct QtKey {
    int key = 0;
    bool keypad = false;
};
QtKey qtKeyFromVk(int vk);

// The X keysym a virtual-key code stands for, 0 when it has none.
std::uint32_t keysymFromVk(int vk);

// The virtual-key code of an X keysym, 0 when there is none. Shifted US symbols and the keypad
// keysyms without NumLock map as vkFromQtKey does.
int vkFromKeysym(std::uint32_t keysym);

// A readable name of the key: "F7", "A", "Page Up", "Num 5", ";"; abbreviated: "PgUp",
// "Num5". Empty when unknown.
std::string vkName(int vk, bool abbreviated = false);

// Every virtual-key code the tables know, in rising order.
std::vector<int> knownVks();

}  // namespace hotkeys
