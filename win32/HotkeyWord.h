#pragma once
// The system hotkey control's value (virtual key in the low byte, HOTKEYF_* in the high byte)
// and the program's hotkey combination (core/platform/HotkeyCombo.h).
#include <cstdint>

#include "core/platform/HotkeyCombo.h"

namespace pressark::win32 {

inline constexpr std::uint16_t kFShift = 0x01, kFControl = 0x02, kFAlt = 0x04, kFExt = 0x08;

constexpr platform::HotkeyCombo comboOfControl(std::uint16_t control) {
    const std::uint16_t vk = control & 0xFF;
    if (vk == 0) return {};
    const std::uint16_t f = control >> 8;
    return platform::HotkeyCombo::of(vk, f & kFShift, f & kFControl, f & kFAlt);
}

// Keys the control marks as extended (arrows, Insert, Delete, Home, End, Page Up and Down)
// carry HOTKEYF_EXT, or the control would name their numeric pad twins.
constexpr bool isExtendedKey(std::uint16_t vk) {
    return (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E || vk == 0x6F || vk == 0x90;
}

constexpr std::uint16_t controlOfCombo(platform::HotkeyCombo combo) {
    // The control holds a byte of key only.
    const std::uint16_t vk = combo.key() & 0xFF;
    if (vk == 0) return 0;
    std::uint16_t f = 0;
    if (combo.shift()) f |= kFShift;
    if (combo.ctrl()) f |= kFControl;
    if (combo.alt()) f |= kFAlt;
    if (isExtendedKey(vk)) f |= kFExt;
    return static_cast<std::uint16_t>(vk | (f << 8));
}

}  // namespace pressark::win32
