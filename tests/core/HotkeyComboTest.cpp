// A hotkey combination's word: its key and modifier bits.
#include <gtest/gtest.h>

#include "core/platform/HotkeyCombo.h"

using namespace pressark;
using platform::HotkeyCombo;

namespace {

// Takes each word apart and builds it again, so a bit dropped in either direction fails.
TEST(HotkeyCombo, SplitsIntoKeyAndModifiersAndIsBuiltBackFromThem) {
    struct Case {
        std::uint16_t value;
        std::uint16_t key;
        bool shift, ctrl, alt;
    };
    // The top three bits hold the modifiers and the rest is the key: 0x2077 is 0x2000 for Shift
    // plus 0x77, 0xC076 is 0xC000 for Ctrl and Alt together plus 0x76.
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
        // Built from the table's parts, not from combo's answers, so an error in splitting cannot
        // cancel one in building.
        EXPECT_EQ(HotkeyCombo::of(c.key, c.shift, c.ctrl, c.alt).word, c.value)
            << std::hex << c.value;
    }
}

}  // namespace
