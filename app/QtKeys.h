#pragma once
// Qt key codes of the virtual-key codes (core/hotkeys/KeyNames.h), for the hotkey edit
// control: the toolkit's numbering stays beside the toolkit.

namespace pressark::app {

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

}  // namespace pressark::app
