#include "core/settings/ShortcutText.h"

#include "core/text/Text.h"

#include <array>

namespace pressark::settings {

namespace {

using platform::HotkeyCombo;
constexpr std::uint16_t kShift = platform::HotkeyCombo::kShift;
constexpr std::uint16_t kCtrl = platform::HotkeyCombo::kCtrl;
constexpr std::uint16_t kAlt = platform::HotkeyCombo::kAlt;

// A text shorter than the prefix fails before the cut-down comparison.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           text::equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Keys outside the fixed table get names of our own, each unique without regard to case, so
// every name we write reads back to its own code. None starts with a modifier prefix or "^".
const char* otherKeyName(std::uint8_t vk) {
    switch (vk) {
        case 0x0C:
            return "Clear";
        // Shift, Ctrl and Alt as keys carry no plus sign, so textToHotkey does not take them for
        // prefixes: Ctrl+Ctrl reads as key 0x11 with kCtrl.
        case 0x10:
            return "Shift";
        case 0x11:
            return "Ctrl";
        case 0x12:
            return "Alt";
        case 0x13:
            return "Pause";
        case 0x14:
            return "Caps Lock";
        case 0x2C:
            return "Print";
        case 0x5B:
            return "Left Windows";
        case 0x5C:
            return "Right Windows";
        case 0x5D:
            return "Application";
        case 0x6A:
            return "Num *";
        case 0x6B:
            return "Num +";
        case 0x6D:
            return "Num -";
        case 0x6E:
            return "Num Del";
        case 0x6F:
            return "Num /";
        case 0x90:
            return "Num Lock";
        case 0x91:
            return "Scroll Lock";
        case 0xBA:
            return ";";
        case 0xBB:
            return "=";
        case 0xBC:
            return ",";
        case 0xBD:
            return "-";
        case 0xBE:
            return ".";
        case 0xBF:
            return "/";
        case 0xC0:
            return "`";
        case 0xDB:
            return "[";
        case 0xDC:
            return "\\";
        case 0xDD:
            return "]";
        case 0xDE:
            return "'";
        case 0xE2:
            return "<>";
        default:
            return "";
    }
}

}  // namespace

std::string keyName(std::uint8_t vk) {
    switch (vk) {
        case 0x08:
            return "BkSp";
        case 0x09:
            return "Tab";
        case 0x0D:
            return "Enter";
        case 0x1B:
            return "Esc";
        case 0x20:
            return "Space";
        case 0x21:
            return "PgUp";
        case 0x22:
            return "PgDn";
        case 0x23:
            return "End";
        case 0x24:
            return "Home";
        case 0x25:
            return "Left";
        case 0x26:
            return "Up";
        case 0x27:
            return "Right";
        case 0x28:
            return "Down";
        case 0x2D:
            return "Ins";
        case 0x2E:
            return "Del";
        default:
            break;
    }
    // These codes equal the ASCII codes of the digits, and those below the codes of A-Z, so 0x41
    // casts to A.
    if (vk >= 0x30 && vk <= 0x39) return std::string(1, static_cast<char>(vk));
    if (vk >= 0x41 && vk <= 0x5A) return std::string(1, static_cast<char>(vk));
    // Keypad digits share the main digits' names: 0x65 is written as 5, which reads back as 0x35.
    if (vk >= 0x60 && vk <= 0x69) return std::string(1, static_cast<char>('0' + vk - 0x60));
    // 0x70 gives F1 and 0x87 gives F24.
    if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x6F);
    return otherKeyName(vk);
}

std::string hotkeyToText(platform::HotkeyCombo combo) {
    const std::uint16_t value = combo.word;
    const std::string name = keyName(static_cast<std::uint8_t>(value & 0xFF));
    if (name.empty()) return {};
    std::string text;
    if (value & kShift) text += "Shift+";
    if (value & kCtrl) text += "Ctrl+";
    if (value & kAlt) text += "Alt+";
    return text + name;
}

platform::HotkeyCombo textToHotkey(std::string_view text) {
    std::uint16_t modifiers = 0;
    for (;;) {
        if (startsWithIgnoringCase(text, "Shift+")) {
            modifiers |= kShift;
            text.remove_prefix(6);
        } else if (startsWithIgnoringCase(text, "Ctrl+")) {
            modifiers |= kCtrl;
            text.remove_prefix(5);
        } else if (startsWithIgnoringCase(text, "^")) {
            modifiers |= kCtrl;
            text.remove_prefix(1);
        } else if (startsWithIgnoringCase(text, "Alt+")) {
            modifiers |= kAlt;
            text.remove_prefix(4);
        } else {
            break;
        }
    }
    if (text.empty()) return 0;
    // The first code from 8 up whose name matches: a bare digit is the main keyboard's.
    for (unsigned vk = 8; vk <= 255; ++vk) {
        const std::string name = keyName(static_cast<std::uint8_t>(vk));
        if (!name.empty() && text::equalsIgnoringCase(text, name))
            return static_cast<std::uint16_t>(vk | modifiers);
    }
    return 0;
}

}  // namespace pressark::settings
