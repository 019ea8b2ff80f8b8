// The system hotkey control's value and the program's hotkey word, both ways.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "HotkeyWord.h"

TEST(HotkeyWord, ConvertsBothWaysWithTheExtendedFlagOnlyWhereTheControlSetsIt) {
    struct Case {
        std::uint16_t control, word;
    } cases[] = {
        {VK_F7, VK_F7},
        {static_cast<std::uint16_t>('A' | (HOTKEYF_SHIFT << 8)), 'A' | 0x2000},
        {static_cast<std::uint16_t>(VK_F9 | ((HOTKEYF_CONTROL | HOTKEYF_ALT) << 8)), VK_F9 | 0xC000},
        {static_cast<std::uint16_t>(VK_NEXT | ((HOTKEYF_CONTROL | HOTKEYF_EXT) << 8)), VK_NEXT | 0x4000},
        {0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win32front::wordOfControl(c.control), c.word) << c.control;
        EXPECT_EQ(win32front::controlOfWord(c.word), c.control) << c.word;
    }
    // Modifiers without a key are no hotkey.
    EXPECT_EQ(win32front::wordOfControl(HOTKEYF_SHIFT << 8), 0);
}
