#pragma once
// The system hotkey control's value (virtual key in the low byte, HOTKEYF_* in the high byte)
// and the program's hotkey word (virtual key | 0x2000 Shift | 0x4000 Ctrl | 0x8000 Alt).
#include <cstdint>

namespace win32front {

inline constexpr std::uint16_t kFShift = 0x01, kFControl = 0x02, kFAlt = 0x04, kFExt = 0x08;

constexpr std::uint16_t wordOfControl(std::uint16_t control) {
    const std::uint16_t vk = control & 0xFF;
    if (vk == 0) return 0;
    const std::uint16_t f = control >> 8;
    return static_cast<std::uint16_t>(vk | (f & kFShift ? 0x2000 : 0) |
                                      (f & kFControl ? 0x4000 : 0) | (f & kFAlt ? 0x8000 : 0));
}

// Keys the control marks as extended (arrows, Insert, Delete, Home, End, Page Up and Down)
// carry HOTKEYF_EXT, or the control would name their numeric pad twins.
constexpr bool isExtendedKey(std::uint16_t vk) {
    return (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E || vk == 0x6F || vk == 0x90;
}

constexpr std::uint16_t controlOfWord(std::uint16_t word) {
    const std::uint16_t vk = word & 0xFF;
    if (vk == 0) return 0;
    std::uint16_t f = 0;
    if (word & 0x2000) f |= kFShift;
    if (word & 0x4000) f |= kFControl;
    if (word & 0x8000) f |= kFAlt;
    if (isExtendedKey(vk)) f |= kFExt;
    return static_cast<std::uint16_t>(vk | (f << 8));
}

}  // namespace win32front
