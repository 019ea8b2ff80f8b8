// Hotkey values: their key and modifier bits, the names of virtual-key codes, and their X
// keysyms for the grabs. The Qt key codes are tested with the widgets (widget/QtKeysTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "core/hotkeys/HotkeyCombo.h"
#include "core/hotkeys/KeyNames.h"
#include "platform/x11/Keysyms.h"

using namespace pressark;
using hotkeys::HotkeyCombo;

namespace {

TEST(HotkeyCombo, SplitsIntoKeyAndModifiersAndIsBuiltBackFromThem) {
    struct Case {
        std::uint16_t value;
        std::uint16_t key;
        bool shift, ctrl, alt;
    };
    const Case cases[] = {
        {0x0076, 0x76, false, false, false},    // F7
        {0xC076, 0x76, false, true, true},      // Ctrl+Alt+F7
        {0x2077, 0x77, true, false, false},     // Shift+F8
        {0xE041, 0x41, true, true, true},       // all three
        {0x1041, 0x1041, false, false, false},  // bit 12 is not a modifier: kept
    };
    for (const Case& c : cases) {
        const HotkeyCombo combo(c.value);
        EXPECT_EQ(combo.key(), c.key) << std::hex << c.value;
        EXPECT_EQ(combo.shift(), c.shift) << std::hex << c.value;
        EXPECT_EQ(combo.ctrl(), c.ctrl) << std::hex << c.value;
        EXPECT_EQ(combo.alt(), c.alt) << std::hex << c.value;
        EXPECT_EQ(HotkeyCombo::of(c.key, c.shift, c.ctrl, c.alt).word, c.value)
            << std::hex << c.value;
    }
}

// Every key the settings file names, and the OEM keys of a US layout.
std::vector<int> requiredVks() {
    std::vector<int> vks = {0x08, 0x09, 0x0D, 0x1B, 0x20, 0x21, 0x22, 0x23, 0x24,
                            0x25, 0x26, 0x27, 0x28, 0x2D, 0x2E, 0xBA, 0xBB, 0xBC,
                            0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
    for (int vk = 0x30; vk <= 0x39; ++vk) vks.push_back(vk);
    for (int vk = 0x41; vk <= 0x5A; ++vk) vks.push_back(vk);
    for (int vk = 0x60; vk <= 0x69; ++vk) vks.push_back(vk);
    for (int vk = 0x70; vk <= 0x87; ++vk) vks.push_back(vk);
    return vks;
}

TEST(KeyNames, NamesFullAndAbbreviated) {
    struct Case {
        int vk;
        const char* name;
        const char* shortName;
    };
    const Case cases[] = {
        {0x41, "A", "A"},
        {0x35, "5", "5"},
        {0x70, "F1", "F1"},
        {0x87, "F24", "F24"},
        {0x65, "Num 5", "Num5"},
        {0x6A, "Num *", "Num*"},
        {0x21, "Page Up", "PgUp"},
        {0xBA, ";", ";"},
        {0xDC, "\\", "\\"},
        {0x6C, "", ""},  // the keypad's separator: no name
        {0x88, "", ""},  // F25
        {0x00, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hotkeys::vkName(c.vk), c.name) << std::hex << c.vk;
        EXPECT_EQ(hotkeys::vkName(c.vk, true), c.shortName) << std::hex << c.vk;
    }
    // Known: the codes with a name, once each and rising; every required key among them.
    const std::vector<int> known = hotkeys::knownVks();
    EXPECT_TRUE(std::adjacent_find(known.begin(), known.end(), std::greater_equal<>()) ==
                known.end());
    for (int vk = 0; vk <= 0x1FF; ++vk) {
        const bool named = !hotkeys::vkName(vk).empty();
        EXPECT_EQ(std::binary_search(known.begin(), known.end(), vk), named) << std::hex << vk;
        EXPECT_EQ(hotkeys::vkName(vk, true).empty(), !named) << std::hex << vk;
    }
    for (int vk : requiredVks()) EXPECT_FALSE(hotkeys::vkName(vk).empty()) << std::hex << vk;
}

TEST(Keysyms, EveryRequiredKeyRoundTripsThroughKeysyms) {
    for (int vk : requiredVks()) {
        const std::uint32_t sym = platform::x11::keysymFromVk(vk);
        EXPECT_NE(sym, 0u) << std::hex << vk;
        EXPECT_EQ(platform::x11::vkFromKeysym(sym), vk) << std::hex << vk;
    }
    // Distinct codes never share a keysym (the grab would fire for both).
    std::map<std::uint32_t, int> seen;
    for (int vk : hotkeys::knownVks()) {
        const std::uint32_t sym = platform::x11::keysymFromVk(vk);
        EXPECT_TRUE(seen.emplace(sym, vk).second) << std::hex << vk << " and " << seen[sym];
    }
}

TEST(Keysyms, KeysymsReportedOtherwiseGiveTheKeyThatCarriesThem) {
    const std::pair<std::uint32_t, int> cases[] = {
        {'a', 0x41},    {'z', 0x5A},    {'!', 0x31},    {'{', 0xDB},    {0xFF95, 0x24},  // KP_Home
        {0xFF8D, 0x0D}, {0xFE20, 0x09}, {0xFFBE, 0x70}, {0xFFD5, 0x87}, {0xFFD6, 0},     // F25
        {0xFFE1, 0},                                                                     // Shift_L
    };
    for (const auto& [sym, vk] : cases)
        EXPECT_EQ(platform::x11::vkFromKeysym(sym), vk) << std::hex << sym;
}

}  // namespace
