// The Alt letters of the window's controls, shared by both windows.
#include <gtest/gtest.h>

#include <set>

#include "core/view/Layout.h"

using namespace pressark::view;

TEST(Mnemonics, EveryButtonAndCheckBoxHasALetterOfItsCaptionUsedOnceInTheWindow) {
    std::set<char> letters;
    for (const Mnemonic& m : kMnemonics) {
        SCOPED_TRACE(control(m.id).name);
        EXPECT_TRUE(letters.insert(m.letter).second) << "used twice: " << m.letter;
        const std::string shown = withMnemonic(m.id, control(m.id).caption);
        EXPECT_NE(shown.find('&'), std::string::npos) << "no " << m.letter << " in its caption";
        if (control(m.id).kind == ControlKind::Caption) {
            EXPECT_NE(control(m.id).labels, ControlId::Window) << "a caption that labels no field";
        }
    }
    for (const Control& c : kControls) {
        const bool pressable = c.kind == ControlKind::Button || c.kind == ControlKind::CheckBox ||
                               c.kind == ControlKind::CaptureButton;
        if (pressable) {
            EXPECT_NE(mnemonic(c.id), 0) << c.name;
        }
    }
}

TEST(Mnemonics, TheMarkGoesBeforeTheFirstLetterInEitherCase) {
    struct Case {
        ControlId id;
        const char* text;
        const char* shown;
    } cases[] = {
        {ControlId::DeleteButton, "Delete click", "D&elete click"},
        {ControlId::XCaption, "X Coordinate:", "&X Coordinate:"},
        {ControlId::CaptureButton, "Stop advanced capture", "Sto&p advanced capture"},
        {ControlId::DelaySpreadCaption, "Random delay \u00b1", "&Random delay \u00b1"},
        {ControlId::AddButton, "A & B", "&A && B"},
        {ControlId::StartHotkeyCaption, "Start Hotkey:", "Start Hotkey:"},
        {ControlId::Version, "R&D", "R&&D"},
    };
    for (const Case& c : cases) EXPECT_EQ(withMnemonic(c.id, c.text), c.shown) << c.text;
}
