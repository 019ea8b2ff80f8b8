// Hotkey values: splitting for registration, and the virtual-key tables behind the edit
// control and the X11 grabs.
#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

#include <map>

#include "GeneralUnit.h"
#include "Platform.h"
#include "VirtualKeys.h"

namespace {

// Checks how a stored hotkey value splits into key and modifiers, and how virtual-key codes
// translate to and from Qt keys and X11 keysyms. The round-trip test goes from a code to the other
// systems and back; the last test starts from the Qt or keysym side, where several inputs lead to
// one code and 0 means no code. Expected values are written out as numbers, so a changed table
// entry shows up here.
TEST(ShortCutToHotKey, SplitsKeyAndRegistrationModifiers) {
    struct Case {
        std::uint16_t value;
        std::uint16_t key;
        std::uint32_t modifiers;
    };
    // The top three bits carry the modifiers: 0xC076 loses 0xC000, leaving key 0x76 with modifiers
    // 3, and 0xE041 also loses 0x2000, giving 3 + 4 = 7.
    const Case cases[] = {
        {0x0076, 0x76, 0},                                          // F7
        {0xC076, 0x76, platform::MOD_CONTROL | platform::MOD_ALT},  // Ctrl+Alt+F7: 3
        {0x2077, 0x77, platform::MOD_SHIFT},                        // Shift+F8: 4
        {0xE041, 0x41, 7},                                          // all three
        {0x1041, 0x1041, 0},  // bit 12 is not a modifier: kept
    };
    for (const Case& c : cases) {
        // No case expects 0xFFFF, so an output left unwritten fails, including modifiers that
        // should become 0.
        std::uint16_t key = 0xFFFF;
        std::uint32_t modifiers = 0xFFFF;
        general::ShortCutToHotKey(c.value, key, modifiers);
        EXPECT_EQ(key, c.key) << std::hex << c.value;
        EXPECT_EQ(modifiers, c.modifiers) << std::hex << c.value;
    }
    EXPECT_EQ(platform::MOD_CONTROL | platform::MOD_ALT, 3u);
    EXPECT_EQ(platform::MOD_SHIFT, 4u);
}

// Every key the settings file names, and the OEM keys of a US layout.
std::vector<int> requiredVks() {
    std::vector<int> vks = {0x08, 0x09, 0x0D, 0x1B, 0x20, 0x21, 0x22, 0x23, 0x24,
                            0x25, 0x26, 0x27, 0x28, 0x2D, 0x2E, 0xBA, 0xBB, 0xBC,
                            0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
    for (int vk = 0x30; vk <= 0x39; ++vk) vks.push_back(vk);
    for (int vk = 0x41; vk <= 0x5A; ++vk) vks.push_back(vk);
    for (int vk = 0x60; vk <= 0x69; ++vk) vks.push_back(vk);
    // F1 to F24; the last code, 0x87, is the one Key_F24 gives below.
    for (int vk = 0x70; vk <= 0x87; ++vk) vks.push_back(vk);
    return vks;
}

TEST(VirtualKeys, EveryRequiredKeyRoundTripsThroughQtAndKeysyms) {
    for (int vk : requiredVks()) {
        const hotkeys::QtKey qt = hotkeys::qtKeyFromVk(vk);
        EXPECT_NE(qt.key, 0) << std::hex << vk;
        // The keypad flag has to travel back with the key, since keypad and main keys can share a
        // Qt key.
        EXPECT_EQ(hotkeys::vkFromQtKey(qt.key, qt.keypad), vk) << std::hex << vk;
        const std::uint32_t sym = hotkeys::keysymFromVk(vk);
        EXPECT_NE(sym, 0u) << std::hex << vk;
        EXPECT_EQ(hotkeys::vkFromKeysym(sym), vk) << std::hex << vk;
        EXPECT_FALSE(hotkeys::vkName(vk).empty()) << std::hex << vk;
    }
    // Distinct codes never share a keysym (the grab would fire for both).
    std::map<std::uint32_t, int> seen;
    // Covers the whole table, not just the required codes.
    for (int vk : hotkeys::knownVks()) {
        const std::uint32_t sym = hotkeys::keysymFromVk(vk);
        // emplace refuses a keysym already present, and seen[sym] then names the code that took it
        // first.
        EXPECT_TRUE(seen.emplace(sym, vk).second) << std::hex << vk << " and " << seen[sym];
    }
}

TEST(VirtualKeys, KeysReportedOtherwiseGiveTheKeyThatCarriesThem) {
    struct QtCase {
        int key;
        bool keypad;
        int vk;
    };
    // Shifted characters of a US layout lead to their key: an exclamation mark gives 0x31, the 1
    // key. An asterisk is 0x38 from the main block but 0x6A from the keypad.
    const QtCase qtCases[] = {
        {Qt::Key_Exclam, false, 0x31},     {Qt::Key_ParenRight, false, 0x30},
        {Qt::Key_BraceLeft, false, 0xDB},  {Qt::Key_QuoteDbl, false, 0xDE},
        {Qt::Key_AsciiTilde, false, 0xC0}, {Qt::Key_Asterisk, false, 0x38},
        {Qt::Key_Asterisk, true, 0x6A},    {Qt::Key_Plus, false, 0xBB},
        {Qt::Key_Plus, true, 0x6B},        {Qt::Key_Backtab, false, 0x09},
        {Qt::Key_Enter, true, 0x0D},       {Qt::Key_Insert, true, 0x2D},  // keypad, NumLock off
        {Qt::Key_F24, false, 0x87},        {Qt::Key_F25, false, 0},
        {Qt::Key_Shift, false, 0},         {Qt::Key_VolumeUp, false, 0},
    };
    for (const QtCase& c : qtCases)
        EXPECT_EQ(hotkeys::vkFromQtKey(c.key, c.keypad), c.vk) << std::hex << c.key;

    // The keysym 'a' is 0x61, which as a virtual-key code lies in the keypad range 0x60 to 0x69,
    // so letters must be converted to 0x41 to 0x5A, not passed through.
    const std::pair<std::uint32_t, int> keysymCases[] = {
        {'a', 0x41},    {'z', 0x5A},    {'!', 0x31},    {'{', 0xDB},    {0xFF95, 0x24},  // KP_Home
        {0xFF8D, 0x0D}, {0xFE20, 0x09}, {0xFFBE, 0x70}, {0xFFD5, 0x87}, {0xFFD6, 0},     // F25
        {0xFFE1, 0},                                                                     // Shift_L
    };
    for (const auto& [sym, vk] : keysymCases)
        EXPECT_EQ(hotkeys::vkFromKeysym(sym), vk) << std::hex << sym;
}

}  // namespace
