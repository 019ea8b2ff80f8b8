#include "app/QtKeys.h"

#include <QtCore/qnamespace.h>

#include <array>

namespace pressark::app {

namespace {

struct Code {
    int vk;
    int qtKey;  // the unshifted key, as Qt reports it off the keypad
};

// Keys with a code of their own; digits, letters, keypad digits and F-keys are ranges, and the
// keypad operators (the main keys with the keypad flag) are cases in the functions below.
constexpr std::array kNamed{
    Code{0x08, Qt::Key_Backspace},
    Code{0x09, Qt::Key_Tab},
    Code{0x0C, Qt::Key_Clear},
    Code{0x0D, Qt::Key_Return},
    Code{0x13, Qt::Key_Pause},
    Code{0x1B, Qt::Key_Escape},
    Code{0x20, Qt::Key_Space},
    Code{0x21, Qt::Key_PageUp},
    Code{0x22, Qt::Key_PageDown},
    Code{0x23, Qt::Key_End},
    Code{0x24, Qt::Key_Home},
    Code{0x25, Qt::Key_Left},
    Code{0x26, Qt::Key_Up},
    Code{0x27, Qt::Key_Right},
    Code{0x28, Qt::Key_Down},
    Code{0x2C, Qt::Key_Print},
    Code{0x2D, Qt::Key_Insert},
    Code{0x2E, Qt::Key_Delete},
    Code{0x5D, Qt::Key_Menu},
    // The OEM keys of a US layout.
    Code{0xBA, Qt::Key_Semicolon},
    Code{0xBB, Qt::Key_Equal},
    Code{0xBC, Qt::Key_Comma},
    Code{0xBD, Qt::Key_Minus},
    Code{0xBE, Qt::Key_Period},
    Code{0xBF, Qt::Key_Slash},
    Code{0xC0, Qt::Key_QuoteLeft},
    Code{0xDB, Qt::Key_BracketLeft},
    Code{0xDC, Qt::Key_Backslash},
    Code{0xDD, Qt::Key_BracketRight},
    Code{0xDE, Qt::Key_Apostrophe},
};

// Symbols that a US layout puts on a key's shifted level, with that key's code.
constexpr std::array kShifted{
    Code{0x31, Qt::Key_Exclam},     Code{0x32, Qt::Key_At},         Code{0x33, Qt::Key_NumberSign},
    Code{0x34, Qt::Key_Dollar},     Code{0x35, Qt::Key_Percent},    Code{0x36, Qt::Key_AsciiCircum},
    Code{0x37, Qt::Key_Ampersand},  Code{0x38, Qt::Key_Asterisk},   Code{0x39, Qt::Key_ParenLeft},
    Code{0x30, Qt::Key_ParenRight}, Code{0xBA, Qt::Key_Colon},      Code{0xBB, Qt::Key_Plus},
    Code{0xBC, Qt::Key_Less},       Code{0xBD, Qt::Key_Underscore}, Code{0xBE, Qt::Key_Greater},
    Code{0xBF, Qt::Key_Question},   Code{0xC0, Qt::Key_AsciiTilde}, Code{0xDB, Qt::Key_BraceLeft},
    Code{0xDC, Qt::Key_Bar},        Code{0xDD, Qt::Key_BraceRight}, Code{0xDE, Qt::Key_QuoteDbl},
};

}  // namespace

int vkFromQtKey(int qtKey, bool keypad) {
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + (qtKey - Qt::Key_0);
        switch (qtKey) {
            case Qt::Key_Asterisk:
                return 0x6A;
            case Qt::Key_Plus:
                return 0x6B;
            case Qt::Key_Minus:
                return 0x6D;
            case Qt::Key_Period:
            case Qt::Key_Comma:
                return 0x6E;  // the decimal key, whatever the locale prints on it
            case Qt::Key_Slash:
                return 0x6F;
            default:
                break;  // the keypad without NumLock: navigation keys, as below
        }
    }
    // Digits and letters: the Qt key codes are the virtual-key codes (ASCII).
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Enter) return 0x0D;
    if (qtKey == Qt::Key_Backtab) return 0x09;  // Shift+Tab
    for (const Code& c : kNamed)
        if (c.qtKey == qtKey) return c.vk;
    for (const Code& c : kShifted)
        if (c.qtKey == qtKey) return c.vk;
    return 0;
}

QtKey qtKeyFromVk(int vk) {
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A)) return {vk, false};
    if (vk >= 0x60 && vk <= 0x69) return {Qt::Key_0 + (vk - 0x60), true};
    if (vk >= 0x70 && vk <= 0x87) return {Qt::Key_F1 + (vk - 0x70), false};
    switch (vk) {
        case 0x6A:
            return {Qt::Key_Asterisk, true};
        case 0x6B:
            return {Qt::Key_Plus, true};
        case 0x6D:
            return {Qt::Key_Minus, true};
        case 0x6E:
            return {Qt::Key_Period, true};
        case 0x6F:
            return {Qt::Key_Slash, true};
        default:
            break;
    }
    for (const Code& c : kNamed)
        if (c.vk == vk) return {c.qtKey, false};
    return {};
}

}  // namespace pressark::app
