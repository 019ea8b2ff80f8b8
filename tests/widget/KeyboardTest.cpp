// The window from the keyboard: Tab leaves every control for the next one of the table's
// order, the arrows move in the list, and Enter presses the focused button as Space does.
#include <QTest>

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

}  // namespace
