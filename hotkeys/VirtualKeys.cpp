#include "VirtualKeys.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <array>

namespace hotkeys {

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

struct Key {
    int vk;
    int qtKey;             // the unshifted key, as Qt reports it off the keypad
    std::uint32_t keysym;  // what the backend grabs
    const char* name;
    const char* shortName;  // for a control too narrow for the name
};

// Keys with a name of their own; digits, letters, keypad digits and F-keys are ranges below.
constexpr std::array kNamed{
    Key{0x08, Qt::Key_Backspace, xk::BackSpace, "Backspace", "BkSp"},
    Key{0x09, Qt::Key_Tab, xk::Tab, "Tab", "Tab"},
    Key{0x0C, Qt::Key_Clear, xk::KP_Begin, "Clear", "Clear"},
    Key{0x0D, Qt::Key_Return, xk::Return, "Enter", "Enter"},
    Key{0x13, Qt::Key_Pause, xk::Pause, "Pause", "Pause"},
    Key{0x1B, Qt::Key_Escape, xk::Escape, "Esc", "Esc"},
    Key{0x20, Qt::Key_Space, 0x20, "Space", "Space"},
    Key{0x21, Qt::Key_PageUp, xk::Prior, "Page Up", "PgUp"},
    Key{0x22, Qt::Key_PageDown, xk::Next, "Page Down", "PgDn"},
    Key{0x23, Qt::Key_End, xk::End, "End", "End"},
    Key{0x24, Qt::Key_Home, xk::Home, "Home", "Home"},
    Key{0x25, Qt::Key_Left, xk::Left, "Left", "Left"},
    Key{0x26, Qt::Key_Up, xk::Up, "Up", "Up"},
    Key{0x27, Qt::Key_Right, xk::Right, "Right", "Right"},
    Key{0x28, Qt::Key_Down, xk::Down, "Down", "Down"},
    Key{0x2C, Qt::Key_Print, xk::Print, "Print", "Prt"},
    Key{0x2D, Qt::Key_Insert, xk::Insert, "Insert", "Ins"},
    Key{0x2E, Qt::Key_Delete, xk::Delete, "Delete", "Del"},
    Key{0x5D, Qt::Key_Menu, xk::Menu, "Menu", "Menu"},
    // Keypad operators: Qt reports them as the main keys with the keypad flag.
    Key{0x6A, 0, xk::KP_Multiply, "Num *", "Num*"},
    Key{0x6B, 0, xk::KP_Add, "Num +", "Num+"},
    Key{0x6D, 0, xk::KP_Subtract, "Num -", "Num-"},
    Key{0x6E, 0, xk::KP_Decimal, "Num .", "Num."},
    Key{0x6F, 0, xk::KP_Divide, "Num /", "Num/"},
    // The OEM keys of a US layout; Qt key codes and keysyms are the ASCII codes here.
    Key{0xBA, Qt::Key_Semicolon, ';', ";", ";"},
    Key{0xBB, Qt::Key_Equal, '=', "=", "="},
    Key{0xBC, Qt::Key_Comma, ',', ",", ","},
    Key{0xBD, Qt::Key_Minus, '-', "-", "-"},
    Key{0xBE, Qt::Key_Period, '.', ".", "."},
    Key{0xBF, Qt::Key_Slash, '/', "/", "/"},
    Key{0xC0, Qt::Key_QuoteLeft, '`', "`", "`"},
    Key{0xDB, Qt::Key_BracketLeft, '[', "[", "["},
    Key{0xDC, Qt::Key_Backslash, '\\', "\\", "\\"},
    Key{0xDD, Qt::Key_BracketRight, ']', "]", "]"},
    Key{0xDE, Qt::Key_Apostrophe, '\'', "'", "'"},
};

// Symbols that a US layout puts on a key's shifted level, with that key's code. Their Qt key
// codes equal their keysyms (ASCII).
struct Alias {
    std::uint32_t code;
    int vk;
};
constexpr std::array kShifted{
    Alias{'!', 0x31}, Alias{'@', 0x32}, Alias{'#', 0x33}, Alias{'$', 0x34}, Alias{'%', 0x35},
    Alias{'^', 0x36}, Alias{'&', 0x37}, Alias{'*', 0x38}, Alias{'(', 0x39}, Alias{')', 0x30},
    Alias{':', 0xBA}, Alias{'+', 0xBB}, Alias{'<', 0xBC}, Alias{'_', 0xBD}, Alias{'>', 0xBE},
    Alias{'?', 0xBF}, Alias{'~', 0xC0}, Alias{'{', 0xDB}, Alias{'|', 0xDC}, Alias{'}', 0xDD},
    Alias{'"', 0xDE},
};

// Keypad keysyms that are not the grabbed keysym of any code: the keypad without NumLock
// gives the navigation codes, as the system does.
constexpr std::array kKeypadKeysyms{
    Alias{xk::KP_Enter, 0x0D},  Alias{xk::KP_Prior, 0x21},  Alias{xk::KP_Next, 0x22},
    Alias{xk::KP_End, 0x23},    Alias{xk::KP_Home, 0x24},   Alias{xk::KP_Left, 0x25},
    Alias{xk::KP_Up, 0x26},     Alias{xk::KP_Right, 0x27},  Alias{xk::KP_Down, 0x28},
    Alias{xk::KP_Insert, 0x2D}, Alias{xk::KP_Delete, 0x2E}, Alias{xk::ISO_Left_Tab, 0x09},
};

const Key* namedByVk(int vk) {
    for (const Key& k : kNamed)
        if (k.vk == vk) return &k;
    return nullptr;
}

bool isDigit(int vk) {
    return vk >= 0x30 && vk <= 0x39;
}
bool isLetter(int vk) {
    return vk >= 0x41 && vk <= 0x5A;
}
bool isKeypadDigit(int vk) {
    return vk >= 0x60 && vk <= 0x69;
}
bool isFunctionKey(int vk) {
    return vk >= 0x70 && vk <= 0x87;
}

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
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Enter) return 0x0D;
    if (qtKey == Qt::Key_Backtab) return 0x09;  // Shift+Tab
    for (const Key& k : kNamed)
        if (k.qtKey != 0 && k.qtKey == qtKey) return k.vk;
    for (const Alias& a : kShifted)
        if (static_cast<int>(a.code) == qtKey) return a.vk;
    return 0;
}

QtKey qtKeyFromVk(int vk) {
    if (isDigit(vk) || isLetter(vk)) return {vk, false};
    if (isKeypadDigit(vk)) return {Qt::Key_0 + (vk - 0x60), true};
    if (isFunctionKey(vk)) return {Qt::Key_F1 + (vk - 0x70), false};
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
    if (const Key* k = namedByVk(vk)) return {k->qtKey, false};
    return {};
}

std::uint32_t keysymFromVk(int vk) {
    if (isDigit(vk) || isLetter(vk)) return static_cast<std::uint32_t>(vk);
    if (isKeypadDigit(vk)) return xk::KP_0 + static_cast<std::uint32_t>(vk - 0x60);
    if (isFunctionKey(vk)) return xk::F1 + static_cast<std::uint32_t>(vk - 0x70);
    if (const Key* k = namedByVk(vk)) return k->keysym;
    return 0;
}

int vkFromKeysym(std::uint32_t keysym) {
    if (keysym >= '0' && keysym <= '9') return static_cast<int>(keysym);
    if (keysym >= 'A' && keysym <= 'Z') return static_cast<int>(keysym);
    if (keysym >= 'a' && keysym <= 'z') return static_cast<int>(keysym - 'a' + 'A');
    if (keysym >= xk::KP_0 && keysym <= xk::KP_0 + 9)
        return 0x60 + static_cast<int>(keysym - xk::KP_0);
    if (keysym >= xk::F1 && keysym < xk::F1 + 24) return 0x70 + static_cast<int>(keysym - xk::F1);
    for (const Key& k : kNamed)
        if (k.keysym == keysym) return k.vk;
    for (const Alias& a : kShifted)
        if (a.code == keysym) return a.vk;
    for (const Alias& a : kKeypadKeysyms)
        if (a.code == keysym) return a.vk;
    return 0;
}

std::string vkName(int vk, bool abbreviated) {
    if (isDigit(vk) || isLetter(vk)) return std::string(1, static_cast<char>(vk));
    if (isKeypadDigit(vk)) return (abbreviated ? "Num" : "Num ") + std::to_string(vk - 0x60);
    if (isFunctionKey(vk)) return "F" + std::to_string(vk - 0x6F);
    if (const Key* k = namedByVk(vk)) return abbreviated ? k->shortName : k->name;
    return {};
}

std::vector<int> knownVks() {
    std::vector<int> out;
    for (int vk = 1; vk <= 0xFF; ++vk)
        if (!vkName(vk).empty()) out.push_back(vk);
    return out;
}

}  // namespace hotkeys
