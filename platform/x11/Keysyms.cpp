#include "platform/x11/Keysyms.h"

#include <array>

namespace pressark::platform::x11 {

namespace {

// X keysym values (from the X protocol's keysym list), kept here so this file needs no X
// headers.
namespace xk {
constexpr std::uint32_t BackSpace = 0xFF08, Tab = 0xFF09, Return = 0xFF0D, Pause = 0xFF13,
                        Escape = 0xFF1B, Home = 0xFF50, Left = 0xFF51, Up = 0xFF52, Right = 0xFF53,
                        Down = 0xFF54, Prior = 0xFF55, Next = 0xFF56, End = 0xFF57, Print = 0xFF61,
                        Insert = 0xFF63, Menu = 0xFF67, Delete = 0xFFFF, ISO_Left_Tab = 0xFE20;
constexpr std::uint32_t KP_Enter = 0xFF8D, KP_Home = 0xFF95, KP_Left = 0xFF96, KP_Up = 0xFF97,
                        KP_Right = 0xFF98, KP_Down = 0xFF99, KP_Prior = 0xFF9A, KP_Next = 0xFF9B,
                        KP_End = 0xFF9C, KP_Begin = 0xFF9D, KP_Insert = 0xFF9E, KP_Delete = 0xFF9F,
                        KP_Multiply = 0xFFAA, KP_Add = 0xFFAB, KP_Subtract = 0xFFAD,
                        KP_Decimal = 0xFFAE, KP_Divide = 0xFFAF, KP_0 = 0xFFB0, F1 = 0xFFBE;
}  // namespace xk

struct Sym {
    int vk;
    std::uint32_t keysym;
};

// The keysym each named code grabs; digits, letters, keypad digits and F-keys are ranges
// below.
constexpr std::array kNamed{
    Sym{0x08, xk::BackSpace},
    Sym{0x09, xk::Tab},
    Sym{0x0C, xk::KP_Begin},
    Sym{0x0D, xk::Return},
    Sym{0x13, xk::Pause},
    Sym{0x1B, xk::Escape},
    Sym{0x20, 0x20},
    Sym{0x21, xk::Prior},
    Sym{0x22, xk::Next},
    Sym{0x23, xk::End},
    Sym{0x24, xk::Home},
    Sym{0x25, xk::Left},
    Sym{0x26, xk::Up},
    Sym{0x27, xk::Right},
    Sym{0x28, xk::Down},
    Sym{0x2C, xk::Print},
    Sym{0x2D, xk::Insert},
    Sym{0x2E, xk::Delete},
    Sym{0x5D, xk::Menu},
    Sym{0x6A, xk::KP_Multiply},
    Sym{0x6B, xk::KP_Add},
    Sym{0x6D, xk::KP_Subtract},
    Sym{0x6E, xk::KP_Decimal},
    Sym{0x6F, xk::KP_Divide},
    // The OEM keys of a US layout; their keysyms are the ASCII codes.
    Sym{0xBA, ';'},
    Sym{0xBB, '='},
    Sym{0xBC, ','},
    Sym{0xBD, '-'},
    Sym{0xBE, '.'},
    Sym{0xBF, '/'},
    Sym{0xC0, '`'},
    Sym{0xDB, '['},
    Sym{0xDC, '\\'},
    Sym{0xDD, ']'},
    Sym{0xDE, '\''},
};

// Symbols that a US layout puts on a key's shifted level, with that key's code.
constexpr std::array kShifted{
    Sym{0x31, '!'}, Sym{0x32, '@'}, Sym{0x33, '#'}, Sym{0x34, '$'}, Sym{0x35, '%'}, Sym{0x36, '^'},
    Sym{0x37, '&'}, Sym{0x38, '*'}, Sym{0x39, '('}, Sym{0x30, ')'}, Sym{0xBA, ':'}, Sym{0xBB, '+'},
    Sym{0xBC, '<'}, Sym{0xBD, '_'}, Sym{0xBE, '>'}, Sym{0xBF, '?'}, Sym{0xC0, '~'}, Sym{0xDB, '{'},
    Sym{0xDC, '|'}, Sym{0xDD, '}'}, Sym{0xDE, '"'},
};

// Keypad keysyms that are not the grabbed keysym of any code: the keypad without NumLock
// gives the navigation codes, as the system does. Shift+Tab gives Tab.
constexpr std::array kKeypadKeysyms{
    Sym{0x0D, xk::KP_Enter},  Sym{0x21, xk::KP_Prior},  Sym{0x22, xk::KP_Next},
    Sym{0x23, xk::KP_End},    Sym{0x24, xk::KP_Home},   Sym{0x25, xk::KP_Left},
    Sym{0x26, xk::KP_Up},     Sym{0x27, xk::KP_Right},  Sym{0x28, xk::KP_Down},
    Sym{0x2D, xk::KP_Insert}, Sym{0x2E, xk::KP_Delete}, Sym{0x09, xk::ISO_Left_Tab},
};

}  // namespace

std::uint32_t keysymFromVk(int vk) {
    // Digits and capital letters: the keysyms are the virtual-key codes (ASCII).
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A))
        return static_cast<std::uint32_t>(vk);
    if (vk >= 0x60 && vk <= 0x69) return xk::KP_0 + static_cast<std::uint32_t>(vk - 0x60);
    if (vk >= 0x70 && vk <= 0x87) return xk::F1 + static_cast<std::uint32_t>(vk - 0x70);
    for (const Sym& s : kNamed)
        if (s.vk == vk) return s.keysym;
    return 0;
}

int vkFromKeysym(std::uint32_t keysym) {
    if (keysym >= '0' && keysym <= '9') return static_cast<int>(keysym);
    if (keysym >= 'A' && keysym <= 'Z') return static_cast<int>(keysym);
    if (keysym >= 'a' && keysym <= 'z') return static_cast<int>(keysym - 'a' + 'A');
    if (keysym >= xk::KP_0 && keysym <= xk::KP_0 + 9)
        return 0x60 + static_cast<int>(keysym - xk::KP_0);
    if (keysym >= xk::F1 && keysym < xk::F1 + 24) return 0x70 + static_cast<int>(keysym - xk::F1);
    for (const Sym& s : kNamed)
        if (s.keysym == keysym) return s.vk;
    for (const Sym& s : kShifted)
        if (s.keysym == keysym) return s.vk;
    for (const Sym& s : kKeypadKeysyms)
        if (s.keysym == keysym) return s.vk;
    return 0;
}

}  // namespace pressark::platform::x11
