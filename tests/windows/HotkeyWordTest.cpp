// The system hotkey control's value and the program's hotkey combination, both ways.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "win32/HotkeyWord.h"

using pressark::platform::HotkeyCombo;
using namespace pressark::win32;

TEST(HotkeyWord, ConvertsBothWaysWithTheExtendedFlagOnlyWhereTheControlSetsIt) {
    // The control keeps the virtual key in its low byte and the HOTKEYF_ flags in its high byte,
    // hence the shifts by 8: Shift+A is 0x41 | 0x01 << 8 = 0x0141.
    struct Case {
        std::uint16_t control, word;
    } cases[] = {
        {VK_F7, VK_F7},
        {static_cast<std::uint16_t>('A' | (HOTKEYF_SHIFT << 8)), 'A' | HotkeyCombo::kShift},
        {static_cast<std::uint16_t>(VK_F9 | ((HOTKEYF_CONTROL | HOTKEYF_ALT) << 8)),
         VK_F9 | HotkeyCombo::kCtrl | HotkeyCombo::kAlt},
        {static_cast<std::uint16_t>(VK_NEXT | ((HOTKEYF_CONTROL | HOTKEYF_EXT) << 8)),
         VK_NEXT | HotkeyCombo::kCtrl},
        {0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(comboOfControl(c.control).word, c.word) << c.control;
        // The word carries no extended flag, so for VK_NEXT it has to be put back from the key
        // alone.
        EXPECT_EQ(controlOfCombo(c.word), c.control) << c.word;
    }
    // Modifiers without a key are no hotkey.
    EXPECT_TRUE(comboOfControl(HOTKEYF_SHIFT << 8).empty());
}
