#pragma once
// The text form of a hotkey in the settings file: "Shift+", "Ctrl+", "Alt+" in
// that order, then the key's name ("F7", "Ctrl+Alt+F7"). A value whose key has no name is
// written as an empty text.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/HotkeyCombo.h"

namespace pressark::settings {

// The name of a virtual-key code; empty when it has none. Numeric keypad digits are named
// as the bare digit, so they read back as the main keyboard's digits.
std::string keyName(std::uint8_t vk);

std::string hotkeyToText(platform::HotkeyCombo combo);

// Modifiers ("Shift+", "Ctrl+" or "^", "Alt+") in any order and letter case, each counted
// once, then a key name without regard to case. 0 when no key is named.
platform::HotkeyCombo textToHotkey(std::string_view text);

}  // namespace pressark::settings
