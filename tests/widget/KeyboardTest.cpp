// The window from the keyboard: Tab leaves every control for the next one of the table's
// order, the arrows move in the list, and Enter presses the focused button as Space does; the
// list's keys and the Alt letters.
#include <QTest>
#include <fstream>

#include "app/HotKeyEdit.h"
#include "core/view/Layout.h"
#include "tests/widget/MainWindowFixture.h"

namespace {

class KeyboardTest : public MainWindowTest {
  protected:
    // The window on screen and active, with three rows and the first one selected.
    void openWithRows() {
        open();
        add("10", "20", "Single left click", "30");
        add("40", "50", "Single left click", "60");
        add("70", "80", "Single left click", "90");
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        core().clickList().selectRow(0);
        settle();
    }

    // Each row as "x|y|delay".
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        const clicklist::ClickList& l = core().clickList();
        for (int r = 0; r < l.count(); ++r) {
            const auto t = l.texts(r);
            out.push_back(t.x + "|" + t.y + "|" + t.delay);
        }
        return out;
    }
    // The same as the list on screen shows them.
    std::vector<std::string> shownRows() {
        std::vector<std::string> out;
        const QAbstractItemModel* m = list().model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const auto cell = [&](int c) { return m->index(r, c).data().toString().toStdString(); };
            out.push_back(cell(1) + "|" + cell(2) + "|" + cell(4));
        }
        return out;
    }
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, key, modifiers);
        settle();
    }

    // The control Tab reaches from this one, forwards or backwards, in the table's order.
    QWidget* neighbour(view::ControlId id, int step) {
        const auto order = view::tabOrder();
        const int n = static_cast<int>(order.size());
        for (int i = 0; i < n; ++i)
            if (order[static_cast<std::size_t>(i)]->id == id)
                return w().widget(order[static_cast<std::size_t>((i + step + n) % n)]->id);
        return nullptr;
    }
};

// Tab and Shift+Tab leave the list at once for its neighbours; no key of Tab's walks its cells
// to another row, which would overwrite the fields the user is typing in.
TEST_F(KeyboardTest, TabLeavesTheListAndKeepsTheSelectionAndTheFields) {
    openWithRows();
    struct Case {
        const char* what;
        Qt::KeyboardModifiers modifiers;
        int step;  // where the focus goes in the Tab order; 0: no further than the list
        int presses;
    } cases[] = {
        {"Tab", Qt::NoModifier, 1, 1},
        {"Shift+Tab", Qt::ShiftModifier, -1, 1},
        // A row has five cells: five presses would have reached the next row.
        {"Ctrl+Tab", Qt::ControlModifier, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w().xField->setText("111");
        w().yField->setText("222");
        list().setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_TRUE(list().hasFocus());
        for (int i = 0; i < c.presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, c.modifiers);
        settle();
        if (c.step != 0) {
            EXPECT_EQ(QApplication::focusWidget(), neighbour(view::ControlId::ClickList, c.step))
                << QApplication::focusWidget()->objectName().toStdString();
        }
        EXPECT_EQ(core().clickList().selectedRow(), 0);
        EXPECT_EQ(w().xField->text().toStdString(), "111");
        EXPECT_EQ(w().yField->text().toStdString(), "222");
    }

    // The arrows still move the selection, which fills the fields from its row.
    list().setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&list(), Qt::Key_Down);
    settle();
    EXPECT_EQ(core().clickList().selectedRow(), 1);
    EXPECT_EQ(w().xField->text().toStdString(), "40");
}

using Rows = std::vector<std::string>;

// Each key of the list on the selected second row, then Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y.
TEST_F(KeyboardTest, TheListsKeysChangeItAndUndoAndRedoTheChange) {
    openWithRows();
    const Rows three{"10|20|30", "40|50|60", "70|80|90"};
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Rows after;
        int selected;
    } cases[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, {three[0], three[2]}, 1},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, {three[0], three[1], three[1], three[2]}, 2},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, {three[1], three[0], three[2]}, 0},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, {three[0], three[2], three[1]}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core().clickList().selectRow(1);
        list().setFocus(Qt::OtherFocusReason);
        settle();
        press(&list(), c.key, c.modifiers);
        EXPECT_EQ(rows(), c.after);
        EXPECT_EQ(shownRows(), c.after);
        EXPECT_EQ(core().clickList().selectedRow(), c.selected);
        EXPECT_TRUE(list().selectionModel()->isRowSelected(c.selected)) << "the list shows it";
        press(&list(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(rows(), three);
        EXPECT_EQ(shownRows(), three);
        press(&list(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(rows(), c.after);
        press(&list(), Qt::Key_Z, Qt::ControlModifier);
        press(&list(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(rows(), c.after);
        press(&list(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(rows(), three);
    }
}

// Delete in a field edits its text; Enter in the entry's fields adds as Add does, in the
// repeat count it adds nothing; Ctrl+Z in a field takes back what was typed there.
TEST_F(KeyboardTest, FieldsKeepTheirEditingKeysAndEnterAdds) {
    openWithRows();
    w().xField->setFocus(Qt::OtherFocusReason);
    w().xField->setText("12");
    w().xField->setCursorPosition(0);
    press(w().xField, Qt::Key_Delete);
    EXPECT_EQ(w().xField->text(), "2");
    EXPECT_EQ(rows().size(), 3u) << "Delete in a field removed a row";
    press(w().xField, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w().xField->text(), "12");
    EXPECT_EQ(rows().size(), 3u);

    for (QLineEdit* field : {w().xField, w().yField, w().delayField}) {
        SCOPED_TRACE(field->objectName().toStdString());
        const auto before = rows().size();
        field->setFocus(Qt::OtherFocusReason);
        press(field, Qt::Key_Return);
        ASSERT_EQ(rows().size(), before + 1);
        EXPECT_EQ(rows().back(), "12|20|30");
        press(field, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(rows().size(), before + 2) << "the keypad's Enter";
    }
    const auto before = rows().size();
    press(w().repeatsField, Qt::Key_Return);
    EXPECT_EQ(rows().size(), before);
}

// Ctrl+S and Ctrl+O save and load through the file dialogs, as the buttons do; a hotkey field
// takes the window's keys and Alt letters as its value.
TEST_F(KeyboardTest, CtrlSAndCtrlOSaveAndLoadAndAHotkeyFieldTakesTheKeys) {
    openWithRows();
    const std::string file = (dir / "keys.csv").string();
    fake.fileAnswers.push_back(file);
    press(&list(), Qt::Key_S, Qt::ControlModifier);
    std::ifstream saved(file);
    ASSERT_TRUE(saved.good()) << "Ctrl+S saved nothing";
    core().clickList().deleteAll();
    fake.fileAnswers.push_back(file);
    press(&list(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(rows(), (Rows{"10|20|30", "40|50|60", "70|80|90"}));

    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_D, Qt::ControlModifier}, std::pair{Qt::Key_A, Qt::AltModifier}}) {
        w().startHotkeyField->setFocus(Qt::OtherFocusReason);
        press(w().startHotkeyField, key, modifiers);
        EXPECT_EQ(rows().size(), 3u);
        EXPECT_EQ(w().startHotkeyField->value(),
                  app::HotKeyEdit::valueOfKey(key, Qt::KeyboardModifiers(modifiers)));
    }
}

// Alt and a button's letter presses it, a check box's toggles it, a caption's focuses its field.
// A pressed button shows itself down for a moment before it clicks.
TEST_F(KeyboardTest, AltLettersPressButtonsAndFocusTheCaptionsFields) {
    openWithRows();
    const auto altKey = [&](char letter) {
        press(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')),
              Qt::AltModifier);
    };
    list().setFocus(Qt::OtherFocusReason);
    altKey('a');
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows().size() == 4; })) << "Alt+A: Add";
    altKey('e');
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows().size() == 3; }))
        << "Alt+E: Delete click on the selected row";
    altKey('h');
    EXPECT_TRUE(QTest::qWaitFor([&] { return w().atPointerCheck->isChecked(); }))
        << "Alt+H: At the pointer";
    altKey('h');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w().atPointerCheck->isChecked(); }));
    for (const view::Mnemonic& m : view::kMnemonics) {
        const view::Control& c = view::control(m.id);
        if (c.kind != view::ControlKind::Caption) continue;
        SCOPED_TRACE(c.name);
        list().setFocus(Qt::OtherFocusReason);
        settle();
        altKey(m.letter);
        EXPECT_EQ(QApplication::focusWidget(), w().widget(c.labels));
    }
}

}  // namespace
