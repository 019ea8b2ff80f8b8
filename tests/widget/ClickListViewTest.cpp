// The list on screen: the model shows the core's rows, the user's selection reaches the core,
// and playback's selection repaints only what it must.
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "tests/widget/MainWindowFixture.h"

namespace {
// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};
}  // namespace

// Playback selects a row for every entry it plays: only the rows may be repainted for it.
TEST_F(MainWindowTest, SelectingARowRepaintsTheRowsButNotTheHeader) {
    open();
    for (int i = 0; i < 3; ++i) add("1", "2", "Single left click", "3");
    w().show();
    settle();
    PaintCounter header, rows;
    list().horizontalHeader()->viewport()->installEventFilter(&header);
    list().viewport()->installEventFilter(&rows);
    for (int row : {0, 1, 2, -1}) {
        core().clickList().selectRow(row);
        settle();
    }
    EXPECT_GT(rows.paints, 0);
    EXPECT_EQ(header.paints, 0);
}

TEST_F(MainWindowTest, AppendingScrollsTenThousandPixelsTowardsTheEnd) {
    open();
    w().show();
    for (int i = 0; i < 50; ++i) add("1", "1", "Single left click", "10");
    settle();
    auto* bar = list().verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(list().scrollOffset(), bar->maximum()) << "the new last row is in view";
    EXPECT_EQ(core().clickList().selectedRow(), -1);
}

// The window holds no rule: its controls run the program's commands, and the list shows the
// program's rows and selection both ways.
TEST_F(MainWindowTest, ControlsReachTheProgramAndTheListShowsItsRows) {
    open();
    w().show();
    w().xField->setText("12");
    w().delayField->setText("5");
    QTest::mouseClick(button(view::ControlId::AddButton), Qt::LeftButton);
    w().xField->setText("34");
    QTest::mouseClick(button(view::ControlId::AddButton), Qt::LeftButton);
    settle();
    const QAbstractItemModel* model = list().model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(1, 0).data().toString(), "2");
    EXPECT_EQ(model->index(1, 1).data().toString(), "34");
    EXPECT_EQ(model->index(1, 3).data().toString(), "Single left click");
    EXPECT_EQ(model->index(1, 4).data().toString(), "5");

    // A click on the first row selects it in the program, which refills the fields.
    const QRect first = list().visualRect(model->index(0, 1));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(core().clickList().selectedRow(), 0);
    EXPECT_EQ(w().xField->text(), "12");
    EXPECT_TRUE(button(view::ControlId::DeleteButton)->isEnabled());

    // The program's changes reach the rows shown: a move, then a delete.
    QTest::mouseClick(button(view::ControlId::MoveDownButton), Qt::LeftButton);
    EXPECT_EQ(model->index(1, 1).data().toString(), "12");
    EXPECT_EQ(list().selectionModel()->selectedRows().value(0).row(), 1);
    QTest::mouseClick(button(view::ControlId::DeleteButton), Qt::LeftButton);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 1).data().toString(), "34");
    EXPECT_EQ(core().clickList().selectedRow(), 0);
    EXPECT_TRUE(list().updatesEnabled());

    // A bulk change held back: the rows appear together when it ends.
    w().pauseListRedraw();
    add("1", "1", "Single left click", "1");
    add("2", "2", "Single left click", "1");
    EXPECT_EQ(model->rowCount(), 1);
    w().resumeListRedraw();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(2, 1).data().toString(), "2");
}

// The view moves its current row off a row the program removes; that is no choice of the
// user's, and the program's own selection stays what the list shows.
TEST_F(MainWindowTest, RemovingARowLeavesTheProgramsSelectionToTheProgram) {
    open();
    add("1", "1", "Single left click", "1");
    add("2", "2", "Single left click", "1");
    add("3", "3", "Single left click", "1");
    settle();
    core().clickList().selectRow(1);
    QTest::mouseClick(button(view::ControlId::DeleteButton), Qt::LeftButton);
    settle();
    EXPECT_TRUE(fake.boxes.empty()) << fake.boxes.front();
    ASSERT_EQ(core().clickList().count(), 2);
    EXPECT_EQ(core().clickList().texts(1).x, "3");
    EXPECT_EQ(core().clickList().selectedRow(), 1);
    EXPECT_EQ(list().selectionModel()->selectedRows().value(0).row(), 1);

    // A row the program removes without a selection of its own leaves none on show.
    core().clickList().selectRow(1);
    core().clickList().deleteRow(1);
    settle();
    EXPECT_EQ(core().clickList().selectedRow(), -1);
    EXPECT_TRUE(list().selectionModel()->selectedRows().isEmpty());
}
