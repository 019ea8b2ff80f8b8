// The names of virtual-key codes. Their X keysyms are tested with the X11 backend
// (x11/KeysymsTest), the Qt key codes with the widgets (widget/QtKeysTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/hotkeys/KeyNames.h"
#include "tests/core/RequiredKeys.h"

using namespace pressark;

namespace {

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

}  // namespace
