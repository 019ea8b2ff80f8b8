// The three global hotkeys with the fake system: registration, the warning about refused
// ones, "Set", routing of presses; and the hotkey edit control's key capture.
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "HotKeyEdit.h"
#include "LocalOptions.h"
#include "MainWindowFixture.h"

namespace {

const char* const kWarningStart = "warning: The following hotkeys could not be registered: [";
const char* const kWarningEnd = "]. Please try other hotkeys.";

std::string warning(const std::string& failures) {
    return kWarningStart + failures + kWarningEnd;
}

// "register c000 3 76" -> "3 76": the atom id changes from one "Set" to the next.
std::vector<std::string> registrations(const platform::FakePlatform& fake) {
    std::vector<std::string> out;
    for (const std::string& line : fake.logOf({"register"})) out.push_back(line.substr(14));
    return out;
}

using HotkeysTest = MainWindowTest;

TEST_F(HotkeysTest, StartUpRegistersTheStoredHotkeysInOrder) {
    auto& m = open();
    EXPECT_EQ(fake.logOf({"register", "unregister"}),
              (std::vector<std::string>{"register c000 0 76", "register c001 0 77",
                                        "register c002 0 78"}));
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(m.atomOfStart(), 0xC000);
    EXPECT_EQ(m.atomOfStop(), 0xC001);
    EXPECT_EQ(m.atomOfCapture(), 0xC002);
    EXPECT_EQ(fake.atoms.at("Ombrix_PK_START"), std::make_pair(std::uint16_t(0xC000), 1));
    EXPECT_EQ(fake.atoms.at("Ombrix_PK_STOP"), std::make_pair(std::uint16_t(0xC001), 1));
    EXPECT_EQ(fake.atoms.at("Ombrix_PK_CAPTURE"), std::make_pair(std::uint16_t(0xC002), 1));
    EXPECT_EQ(m.HotKey1->text(), "F7");

    // Closing withdraws them and releases the atoms.
    m.close();
    EXPECT_EQ(fake.registeredCount(), 0);
    EXPECT_TRUE(fake.atoms.empty());
}

TEST_F(HotkeysTest, AllThreeRefusedAtStartUpAreReportedOnceInOrder) {
    fake.takenCombos = {{0, 0x78}, {0, 0x76}, {0, 0x77}};
    auto& m = open();
    EXPECT_EQ(fake.boxes, std::vector<std::string>{warning("Start; Stop; Capture;")});
    // Refused hotkeys still hold their atoms, and their controls keep the values.
    EXPECT_NE(m.atomOfStart(), 0);
    EXPECT_NE(m.atomOfCapture(), 0);
    EXPECT_EQ(m.HotKey3->value(), 0x78);
}

TEST_F(HotkeysTest, SetReRegistersAndStoresEvenRefusedValues) {
    auto& m = open();
    fake.clearLog();
    m.HotKey1->setValue(0xC076);  // Ctrl+Alt+F7
    m.HotKey2->setValue(0xC076);  // the same combination: stop is refused
    m.HotKey3->setValue(0x2077);  // Shift+F8
    m.setHotkeysBtn->click();

    const auto unregisters = fake.logOf({"unregister"});
    EXPECT_EQ(unregisters,
              (std::vector<std::string>{"unregister c000", "unregister c001", "unregister c002"}));
    EXPECT_EQ(registrations(fake), (std::vector<std::string>{"3 76", "3 76", "4 77"}));
    EXPECT_EQ(fake.boxes, std::vector<std::string>{warning("Stop;")});
    EXPECT_EQ(m.options()->startHotkey, 0xC076);
    EXPECT_EQ(m.options()->stopHotkey, 0xC076);
    EXPECT_EQ(m.options()->captureHotkey, 0x2077);
    EXPECT_EQ(fake.atoms.size(), 3u);  // each atom counted once, not once per "Set"
    for (const auto& [name, entry] : fake.atoms) EXPECT_EQ(entry.second, 1) << name;

    // The press reaches the start hotkey only; stop holds its atom but no registration.
    fake.pressHotkey(platform::MOD_CONTROL | platform::MOD_ALT, 0x76);
    settle();
    EXPECT_FALSE(m.isStopRequested());
}

TEST_F(HotkeysTest, EmptiedControlsWithdrawTheirHotkeys) {
    auto& m = open();
    m.HotKey1->setValue(0);
    m.setHotkeysBtn->click();
    EXPECT_EQ(m.atomOfStart(), 0);
    EXPECT_EQ(fake.atoms.count("Ombrix_PK_START"), 0u);
    EXPECT_FALSE(fake.pressHotkey(0, 0x76));  // the former combination does nothing
    EXPECT_EQ(m.options()->startHotkey, 0);
    EXPECT_EQ(fake.registeredCount(), 2);

    // All three empty: nothing registered, no warning, no atom.
    m.HotKey2->setValue(0);
    m.HotKey3->setValue(0);
    fake.clearLog();
    m.setHotkeysBtn->click();
    EXPECT_TRUE(fake.logOf({"register"}).empty());
    EXPECT_EQ(fake.registeredCount(), 0);
    EXPECT_TRUE(fake.atoms.empty());
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_FALSE(fake.pressHotkey(0, 0x77));
}

TEST_F(HotkeysTest, StopHotkeySetsTheStopRequest) {
    auto& m = open();
    ASSERT_FALSE(m.isStopRequested());
    fake.pressHotkey(0, 0x78);  // capture: not a stop
    settle();
    EXPECT_FALSE(m.isStopRequested());
    EXPECT_TRUE(fake.pressHotkey(0, 0x77));
    EXPECT_FALSE(m.isStopRequested());  // posted: handled by the event loop, not at once
    settle();
    EXPECT_TRUE(m.isStopRequested());
}

// --- the edit control

TEST(HotKeyEdit, CapturesCombinations) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint16_t value;
        const char* text;
    };
    const Case cases[] = {
        {Qt::Key_F7, Qt::NoModifier, 0x0076, "F7"},
        {Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier, 0xC076, "Ctrl + Alt + F7"},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x2031, "Shift + 1"},  // Shift+1 on a US layout
        {Qt::Key_5, Qt::KeypadModifier, 0x0065, "Num 5"},
        {Qt::Key_Backspace, Qt::ControlModifier, 0x4008, "Ctrl + Backspace"},
        {Qt::Key_Tab, Qt::ControlModifier, 0x4009, "Ctrl + Tab"},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, 0x6041, "Ctrl + Shift + A"},
        {Qt::Key_Semicolon, Qt::AltModifier, 0x80BA, "Alt + ;"},
    };
    for (const Case& c : cases) {
        HotKeyEdit edit;
        edit.resize(300, 19);  // wide: the full form
        QTest::keyClick(&edit, c.key, c.modifiers);
        EXPECT_EQ(edit.value(), c.value) << c.text;
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(HotKeyEdit::displayText(c.value), c.text);
    }
}

TEST(HotKeyEdit, BackspaceOrDeleteAloneClears) {
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        HotKeyEdit edit;
        edit.setValue(0xC076);
        QTest::keyClick(&edit, key);
        EXPECT_EQ(edit.value(), 0);
        EXPECT_EQ(edit.text(), "None");
    }
}

TEST(HotKeyEdit, ModifiersAloneAndUnknownKeysKeepTheValue) {
    HotKeyEdit edit;
    edit.resize(300, 19);
    edit.setValue(0x76);
    QTest::keyPress(&edit, Qt::Key_Control);
    EXPECT_EQ(edit.text(), "Ctrl + ");  // what is held so far
    QTest::keyPress(&edit, Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "Ctrl + Alt + ");
    QTest::keyRelease(&edit, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyRelease(&edit, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "F7");
    QTest::keyClick(&edit, Qt::Key_VolumeUp);
    QTest::keyClick(&edit, Qt::Key_Delete, Qt::ShiftModifier);  // Shift+Delete is a combination
    EXPECT_EQ(edit.value(), 0x202E);
}

TEST_F(HotkeysTest, TextFitsTheDesignedControl) {
    auto& m = open();
    HotKeyEdit* edit = m.HotKey1;
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).width() - 4;
    for (std::uint16_t value : {0xC076, 0xE076, 0xE022, 0xE065, 0xA0BA, 0x0008, 0}) {
        edit->setValue(value);
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room)
            << edit->text().toStdString();
        if (value) {
            EXPECT_EQ(edit->toolTip(), HotKeyEdit::displayText(value));
        }
    }
    edit->setValue(0xC076);
    EXPECT_EQ(edit->text(), "Ctrl + Alt + F7");  // the full form where it fits
}

}  // namespace
