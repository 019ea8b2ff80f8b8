#include "core/hotkeys/KeyNames.h"

#include <array>

namespace pressark::hotkeys {

namespace {

struct Name {
    int vk;
    const char* name;
    const char* shortName;  // for a control too narrow for the name
};

// Keys with a name of their own; digits, letters, keypad digits and F-keys are ranges below.
constexpr std::array kNamed{
    Name{0x08, "Backspace", "BkSp"},
    Name{0x09, "Tab", "Tab"},
    Name{0x0C, "Clear", "Clear"},
    Name{0x0D, "Enter", "Enter"},
    Name{0x13, "Pause", "Pause"},
    Name{0x1B, "Esc", "Esc"},
    Name{0x20, "Space", "Space"},
    Name{0x21, "Page Up", "PgUp"},
    Name{0x22, "Page Down", "PgDn"},
    Name{0x23, "End", "End"},
    Name{0x24, "Home", "Home"},
    Name{0x25, "Left", "Left"},
    Name{0x26, "Up", "Up"},
    Name{0x27, "Right", "Right"},
    Name{0x28, "Down", "Down"},
    Name{0x2C, "Print", "Prt"},
    Name{0x2D, "Insert", "Ins"},
    Name{0x2E, "Delete", "Del"},
    Name{0x5D, "Menu", "Menu"},
    Name{0x6A, "Num *", "Num*"},
    Name{0x6B, "Num +", "Num+"},
    Name{0x6D, "Num -", "Num-"},
    Name{0x6E, "Num .", "Num."},
    Name{0x6F, "Num /", "Num/"},
    // The OEM keys of a US layout, named by the symbol they carry unshifted.
    Name{0xBA, ";", ";"},
    Name{0xBB, "=", "="},
    Name{0xBC, ",", ","},
    Name{0xBD, "-", "-"},
    Name{0xBE, ".", "."},
    Name{0xBF, "/", "/"},
    Name{0xC0, "`", "`"},
    Name{0xDB, "[", "["},
    Name{0xDC, "\\", "\\"},
    Name{0xDD, "]", "]"},
    Name{0xDE, "'", "'"},
};

}  // namespace

std::string vkName(int vk, bool abbreviated) {
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A))  // digits, letters
        return std::string(1, static_cast<char>(vk));
    if (vk >= 0x60 && vk <= 0x69)  // keypad digits
        return (abbreviated ? "Num" : "Num ") + std::to_string(vk - 0x60);
    if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x6F);  // F1..F24
    for (const Name& n : kNamed)
        if (n.vk == vk) return abbreviated ? n.shortName : n.name;
    return {};
}

std::vector<int> knownVks() {
    std::vector<int> out;
    for (int vk = 1; vk <= 0xFF; ++vk)
        if (!vkName(vk).empty()) out.push_back(vk);
    return out;
}

}  // namespace pressark::hotkeys
