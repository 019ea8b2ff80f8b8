#pragma once
// One hotkey as the program keeps it: a 16-bit word with the Windows virtual-key code in the
// low bits and a bit for each modifier above it. The settings file, both windows' hotkey
// fields and every backend read and write this word; its bits are defined here only.

#include <cstdint>

namespace pressark::platform {

struct HotkeyCombo {
    static constexpr std::uint16_t kShift = 0x2000;
    static constexpr std::uint16_t kCtrl = 0x4000;
    static constexpr std::uint16_t kAlt = 0x8000;
    static constexpr std::uint16_t kKeyMask = 0x1FFF;  // bits 8-12 are zero in a valid word

    std::uint16_t word = 0;  // 0: no hotkey

    constexpr HotkeyCombo() = default;
    constexpr HotkeyCombo(std::uint16_t w) : word(w) {}  // NOLINT: the word is the combination
    static constexpr HotkeyCombo of(std::uint16_t vk, bool shift, bool ctrl, bool alt) {
        return HotkeyCombo(static_cast<std::uint16_t>((vk & kKeyMask) | (shift ? kShift : 0) |
                                                      (ctrl ? kCtrl : 0) | (alt ? kAlt : 0)));
    }

    constexpr bool empty() const { return word == 0; }
    constexpr std::uint16_t key() const { return word & kKeyMask; }
    constexpr bool shift() const { return (word & kShift) != 0; }
    constexpr bool ctrl() const { return (word & kCtrl) != 0; }
    constexpr bool alt() const { return (word & kAlt) != 0; }
    constexpr operator std::uint16_t() const { return word; }  // NOLINT: stored as the word
};

}  // namespace pressark::platform
