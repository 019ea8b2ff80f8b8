// The hotkey edit control: key capture, clearing, and the text that fits the designed width.
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "app/HotKeyEdit.h"
#include "tests/widget/MainWindowFixture.h"

namespace {

using app::HotKeyEdit;

// Each case types one combination into a new control, so no value carries over from the case
// before, then checks the stored number and its text.
TEST(HotKeyEdit, CapturesCombinations) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The low byte holds the key and the high bits the modifiers: 0x2000 Shift, 0x4000 Ctrl,
        // 0x8000 Alt. Ctrl+Alt+F7 is thus 0x4000 + 0x8000 + 0x76 = 0xC076.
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
        // The static conversion must agree with what a control wide enough for the full form
        // shows.
        EXPECT_EQ(HotKeyEdit::displayText(c.value), c.text);
    }
}

TEST(HotKeyEdit, BackspaceOrDeleteAloneClears) {
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        HotKeyEdit edit;
        // Starts from a set value, so that the 0 expected below can only come from the key press.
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
    // Once both modifiers are up with no key completing a combination, the text returns to the
    // stored F7.
    QTest::keyRelease(&edit, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyRelease(&edit, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "F7");
    QTest::keyClick(&edit, Qt::Key_VolumeUp);
    QTest::keyClick(&edit, Qt::Key_Delete, Qt::ShiftModifier);  // Shift+Delete is a combination
    EXPECT_EQ(edit.value(), 0x202E);
}

TEST_F(MainWindowTest, HotkeyTextFitsTheDesignedControl) {
    auto& m = open();
    HotKeyEdit* edit = m.startHotkeyField;
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    // initFrom() leaves the frame width unset, and the style needs it to work out the contents
    // rectangle.
    opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).width() - 4;
    for (std::uint16_t value : {0xC076, 0xE076, 0xE022, 0xE065, 0xA0BA, 0x0008, 0}) {
        edit->setValue(value);
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room)
            << edit->text().toStdString();
        // The text in the control may be shortened to fit, so the tooltip has to carry the full
        // form; for 0 no tooltip is checked.
        if (value) {
            EXPECT_EQ(edit->toolTip(), HotKeyEdit::displayText(value));
        }
    }
    // The width check alone would also pass if every text were shortened.
    edit->setValue(0xC076);
    EXPECT_EQ(edit->text(), "Ctrl + Alt + F7");  // the full form where it fits
}

}  // namespace
