// Shortcut text: the settings file's names of hotkey combinations, read and written back.
#include <gtest/gtest.h>

#include "core/platform/HotkeyCombo.h"
#include "core/settings/ShortcutText.h"
#include "tests/core/ParamName.h"

using namespace pressark;

namespace {

// Converts shortcut texts to 16-bit hotkey values and back. The low byte is the key code; 0x2000
// stands for Shift, 0x4000 for Ctrl and 0x8000 for Alt, so Alt+Shift+F7 is 0xA076. A table checks
// chosen spellings in both directions, and a loop then covers each key code with each set of
// modifiers.
struct ShortcutCase {
    const char* text;
    std::uint16_t value;
    const char* writtenBack;
};

// Names the case in test output by its text.
void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << paramName(c.text);
}

class ShortcutText : public testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutText, ReadsAndWritesBack) {
    const auto& c = GetParam();
    EXPECT_EQ(settings::textToHotkey(c.text), c.value) << c.text;
    EXPECT_EQ(settings::hotkeyToText(c.value), c.writtenBack) << c.text;
}

// Case and modifier order are free on reading, and a repeated modifier counts once, but a stray
// space makes the text unreadable. Unreadable text gives 0, which is written as empty text.
// GoogleTest needs a distinct name for each case, so a new text must differ from the others after
// paramName too.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortcutText,
    testing::Values(
        ShortcutCase{"F7", 0x0076, "F7"}, ShortcutCase{"f24", 0x0087, "F24"},
        ShortcutCase{"ctrl+f7", 0x4076, "Ctrl+F7"}, ShortcutCase{"CTRL+F7", 0x4076, "Ctrl+F7"},
        ShortcutCase{"^F7", 0x4076, "Ctrl+F7"},
        ShortcutCase{"Alt+Shift+F7", 0xA076, "Shift+Alt+F7"},
        ShortcutCase{"alt+ctrl+shift+bksp", 0xE008, "Shift+Ctrl+Alt+BkSp"},
        ShortcutCase{"Ctrl+Ctrl+^A", 0x4041, "Ctrl+A"}, ShortcutCase{"Shift+", 0, ""},
        ShortcutCase{"Ctrl+Alt+", 0, ""}, ShortcutCase{"", 0, ""}, ShortcutCase{"NoSuchKey", 0, ""},
        ShortcutCase{"F25", 0, ""}, ShortcutCase{"Ctrl +F7", 0, ""}, ShortcutCase{" F7", 0, ""},
        ShortcutCase{"Tab", 0x09, "Tab"}, ShortcutCase{"enter", 0x0D, "Enter"},
        ShortcutCase{"Esc", 0x1B, "Esc"}, ShortcutCase{"space", 0x20, "Space"},
        ShortcutCase{"PgUp", 0x21, "PgUp"}, ShortcutCase{"PgDn", 0x22, "PgDn"},
        ShortcutCase{"End", 0x23, "End"}, ShortcutCase{"Home", 0x24, "Home"},
        ShortcutCase{"Left", 0x25, "Left"}, ShortcutCase{"Up", 0x26, "Up"},
        ShortcutCase{"Right", 0x27, "Right"}, ShortcutCase{"Down", 0x28, "Down"},
        ShortcutCase{"Ins", 0x2D, "Ins"}, ShortcutCase{"Del", 0x2E, "Del"},
        ShortcutCase{"7", 0x37, "7"}, ShortcutCase{"z", 0x5A, "Z"},
        ShortcutCase{"Shift+Num +", 0x206B, "Shift+Num +"}, ShortcutCase{"Alt+=", 0x80BB, "Alt+="}),
    [](const testing::TestParamInfo<ShortcutCase>& info) { return paramName(info.param.text); });

TEST(ShortcutTextCodes, EveryWrittenTextReadsBackToItsValue) {
    for (int mods = 0; mods < 8; ++mods) {
        for (std::uint16_t vk = 0; vk < 256; ++vk) {
            const std::uint16_t value =
                platform::HotkeyCombo::of(vk, mods & 1, mods & 2, mods & 4).word;
            const std::string text = settings::hotkeyToText(value);
            std::uint16_t expected = value;
            if (text.empty())
                expected = 0;  // a key without a name
            else if (vk >= 0x60 && vk <= 0x69)
                expected -= 0x30;  // keypad digit: the main digit
            EXPECT_EQ(settings::textToHotkey(text), expected) << std::hex << value << " " << text;
        }
    }
    EXPECT_EQ(settings::hotkeyToText(0x4063), "Ctrl+3") << "keypad 3 is written as the digit";
    EXPECT_EQ(settings::hotkeyToText(0x0000), "");
    EXPECT_EQ(settings::hotkeyToText(0xC000), "") << "modifiers alone write nothing";
}

}  // namespace
