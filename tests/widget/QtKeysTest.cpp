// The Qt key codes of virtual-key codes, as the hotkey edit control takes and shows them.
#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

#include "app/QtKeys.h"
#include "core/hotkeys/KeyNames.h"

namespace {

using namespace pressark;

// The known codes include every key the settings file names (tests/core/KeyNamesTest).
TEST(QtKeys, EveryKnownKeyRoundTripsThroughQt) {
    for (int vk : hotkeys::knownVks()) {
        const app::QtKey qt = app::qtKeyFromVk(vk);
        EXPECT_NE(qt.key, 0) << std::hex << vk;
        EXPECT_EQ(app::vkFromQtKey(qt.key, qt.keypad), vk) << std::hex << vk;
    }
    EXPECT_EQ(app::qtKeyFromVk(0x88).key, 0);  // F25: no code
}

TEST(QtKeys, KeysReportedOtherwiseGiveTheKeyThatCarriesThem) {
    struct Case {
        int key;
        bool keypad;
        int vk;
    };
    const Case cases[] = {
        {Qt::Key_Exclam, false, 0x31},     {Qt::Key_ParenRight, false, 0x30},
        {Qt::Key_BraceLeft, false, 0xDB},  {Qt::Key_QuoteDbl, false, 0xDE},
        {Qt::Key_AsciiTilde, false, 0xC0}, {Qt::Key_Asterisk, false, 0x38},
        {Qt::Key_Asterisk, true, 0x6A},    {Qt::Key_Plus, false, 0xBB},
        {Qt::Key_Plus, true, 0x6B},        {Qt::Key_Backtab, false, 0x09},
        {Qt::Key_Enter, true, 0x0D},       {Qt::Key_Insert, true, 0x2D},  // keypad, NumLock off
        {Qt::Key_F24, false, 0x87},        {Qt::Key_F25, false, 0},
        {Qt::Key_Shift, false, 0},         {Qt::Key_VolumeUp, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::vkFromQtKey(c.key, c.keypad), c.vk) << std::hex << c.key;
}

}  // namespace
