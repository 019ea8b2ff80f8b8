// Adding, updating, deleting, moving and clearing entries, and the selection refill.
#include <QHeaderView>

#include "MainWindowFixture.h"
#include "Toolkit.h"

using Rows = std::vector<std::string>;

// Validation parses the texts but stores them unchanged, so "007" and "$1F" reach the list as
// typed. Coordinates are checked before the delay: with both wrong, as in "x", "0", "-1", only the
// coordinate message appears. A negative number is refused although it is a valid integer, and
// 2147483648 is one past the signed 32-bit range.
TEST_F(MainWindowTest, AddKeepsTheTextsAsTypedAndRejectsBadInputWithItsMessage) {
    open();
    struct Case {
        // A null box means that the entry must be accepted.
        const char *x, *y, *delay, *box;
    } cases[] = {
        {"007", "+7", "$1F", nullptr},
        {"12a", "0", "0", "error: You have introduced invalid coordinates!"},
        {"-5", "0", "0", "error: You have introduced invalid coordinates!"},
        {"0", "2147483648", "0", "error: You have introduced invalid coordinates!"},
        {"0", "0", "", "error: You have introduced an invalid delay time!"},
        {"x", "0", "-1", "error: You have introduced invalid coordinates!"},
        {" 5", "0", "0", nullptr},
    };
    for (const auto& c : cases) {
        fake.boxes.clear();
        const auto before = rows();
        w().xCoordEdit->setText(c.x);
        w().yCoordEdit->setText(c.y);
        w().delayEdit->setText(c.delay);
        w().addBtn->click();
        if (c.box) {
            EXPECT_EQ(fake.boxes, Rows{c.box}) << c.x;
            EXPECT_EQ(rows(), before) << "a refused entry changes nothing";
            EXPECT_EQ(w().xCoordEdit->text(), c.x) << "the fields keep the typed text";
        } else {
            EXPECT_TRUE(fake.boxes.empty()) << c.x;
        }
    }
    // Only the first and last cases were stored. They are numbered 1 and 2, so refused entries use
    // up no number.
    EXPECT_EQ(rows(), (Rows{"1|007|+7|Single left click|$1F", "2| 5|0|Single left click|0"}));
}

TEST_F(MainWindowTest, AddLeavesTheSelectionAndAppendsTheNextNumber) {
    open();
    add("1", "1", "Single left click", "10");
    add("2", "2", "Single right click", "20");
    add("3", "3", "Double left click", "30");
    // Selecting fills the fields from row 1, which is where the Y of 2 and the delay of 20 in the
    // new entry come from. The type and X must be changed after this, or the refill would
    // overwrite them.
    list().selectRow(1);
    w().clickTypeCombo->setCurrentIndex(3);
    w().xCoordEdit->setText("4");
    w().addBtn->click();
    EXPECT_EQ(list().count(), 4);
    EXPECT_EQ(rows().back(), "4|4|2|Double right click|20");
    EXPECT_EQ(list().selectedRow(), 1);
    // The direct call does not validate the type.
    EXPECT_EQ(w().AddClickEntry("0", "0", "", "0"), true) << "an empty type is stored";
    EXPECT_EQ(rows().back(), "5|0|0||0");
}

TEST_F(MainWindowTest, SelectingARowRefillsTheFieldsAndButtons) {
    open();
    // The odd casing is deliberate: the type is matched without regard to case, and the combo box
    // shows its own spelling. The row keeps the old text until an update writes it.
    add("10", "20", "double LEFT click", "30");
    add("1", "2", "Single right click", "3");
    add("4", "5", "", "6");
    list().selectRow(0);
    EXPECT_EQ(w().xCoordEdit->text(), "10");
    EXPECT_EQ(w().yCoordEdit->text(), "20");
    EXPECT_EQ(w().delayEdit->text(), "30");
    EXPECT_EQ(w().clickTypeCombo->currentText(), "Double left click");
    EXPECT_TRUE(w().updateBtn->isEnabled());
    EXPECT_TRUE(w().deleteClickBtn->isEnabled());
    EXPECT_FALSE(w().moveUpBtn->isEnabled());
    EXPECT_TRUE(w().moveDownBtn->isEnabled());

    // Update then stores the canonical name.
    w().updateBtn->click();
    EXPECT_EQ(rows()[0], "1|10|20|Double left click|30");

    // This row's type is empty, so the combo box must end up with no choice instead of keeping the
    // previous one.
    list().selectRow(2);
    EXPECT_EQ(w().clickTypeCombo->currentIndex(), -1);
    EXPECT_EQ(w().clickTypeCombo->currentText(), "");
    EXPECT_TRUE(w().moveUpBtn->isEnabled());
    EXPECT_FALSE(w().moveDownBtn->isEnabled());

    // -1 clears the selection, which disables the four buttons that act on a row.
    list().selectRow(-1);
    EXPECT_FALSE(w().updateBtn->isEnabled());
    EXPECT_FALSE(w().moveUpBtn->isEnabled());
    EXPECT_FALSE(w().moveDownBtn->isEnabled());
    EXPECT_FALSE(w().deleteClickBtn->isEnabled());
    EXPECT_EQ(w().xCoordEdit->text(), "4") << "no selection leaves the fields alone";
}

namespace {
// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // False passes the event on, so the widget still paints as usual while it is counted.
        return false;
    }
};
}  // namespace

// Playback selects a row for every entry it plays: only the rows may be repainted for it.
TEST_F(MainWindowTest, SelectingARowRepaintsTheRowsButNotTheHeader) {
    open();
    for (int i = 0; i < 3; ++i) add("1", "2", "Single left click", "3");
    w().show();
    // The paints caused by showing the window are over before the filters go in; otherwise the
    // header would count its first paint.
    settle();
    PaintCounter header, rows;
    // Scroll areas paint on their viewport, so that is the widget to watch.
    list().header()->viewport()->installEventFilter(&header);
    list().viewport()->installEventFilter(&rows);
    for (int row : {0, 1, 2, -1}) {
        list().selectRow(row);
        settle();
    }
    EXPECT_GT(rows.paints, 0);
    EXPECT_EQ(header.paints, 0);
}

TEST_F(MainWindowTest, UpdateValidatesThenWritesFourTextsAndKeepsThePressTime) {
    open();
    add("1", "1", "Single left click", "10");
    // Appended directly, because the form has no field for the fifth text, the press time.
    list().appendRow("2", {"5", "6", "Single left click", "1000", "123456"});  // a captured entry
    list().selectRow(1);
    w().clickTypeCombo->setCurrentIndex(1);
    w().updateBtn->click();
    EXPECT_EQ(rows()[1], "2|5|6|Single right click|1000|123456");
    EXPECT_EQ(list().selectedRow(), 1);

    const struct {
        const char *x, *y, *delay, *box;
    } bad[] = {{"-1", "0", "0", "error: You have introduced invalid coordinates!"},
               {"0", "abc", "0", "error: You have introduced invalid coordinates!"},
               {"0", "0", "-3", "error: You have introduced an invalid delay time!"}};
    // The same row stays selected throughout, so after each refusal it must still hold the result
    // of the good update.
    for (const auto& b : bad) {
        fake.boxes.clear();
        w().xCoordEdit->setText(b.x);
        w().yCoordEdit->setText(b.y);
        w().delayEdit->setText(b.delay);
        w().updateBtn->click();
        EXPECT_EQ(fake.boxes, Rows{b.box});
        EXPECT_EQ(rows()[1], "2|5|6|Single right click|1000|123456");
    }

    list().selectRow(-1);
    fake.boxes.clear();
    // Called directly, because the button is disabled without a selection and a click on it would
    // do nothing.
    w().updateBtnClick();
    EXPECT_TRUE(fake.boxes.empty());
}

// The selection stays at the same index, which now holds the following entry. After the last row
// is deleted it moves up to the new last row, and to -1 when the list is empty. Deleting index 1
// of a, b, c moves c to index 1 with the number 2 and selects it.
TEST_F(MainWindowTest, DeleteRenumbersAndSelectsTheFollowingRow) {
    struct Case {
        int rows, del;
        Rows after;
        int selected;
    } cases[] = {
        {3, 1, {"1|a", "2|c"}, 1},
        {3, 2, {"1|a", "2|b"}, 1},
        {3, 0, {"1|b", "2|c"}, 0},
        {1, 0, {}, -1},
    };
    for (const auto& c : cases) {
        open();
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < c.rows; ++i) list().appendRow(QString::number(i + 1), {names[i]});
        list().selectRow(c.del);
        w().deleteClickBtn->click();
        EXPECT_EQ(rows(), c.after) << c.rows << "/" << c.del;
        EXPECT_EQ(list().selectedRow(), c.selected);
        EXPECT_EQ(w().deleteClickBtn->isEnabled(), c.selected >= 0);
        EXPECT_EQ(w().updateBtn->isEnabled(), c.selected >= 0);
        // A list left with updates switched off would no longer repaint.
        EXPECT_TRUE(list().updatesEnabled());
    }
}

TEST_F(MainWindowTest, MovesExchangeWholeEntriesAndLeaveTheNumbers) {
    open();
    add("1", "1", "Single left click", "10");
    // The press time 777 marks this entry: it must travel with the other texts, while the row
    // numbers stay in place.
    list().appendRow("2", {"2", "2", "Single right click", "20", "777"});
    add("3", "3", "Double left click", "30");

    list().selectRow(0);
    w().moveDownBtn->click();
    EXPECT_EQ(rows(), (Rows{"1|2|2|Single right click|20|777", "2|1|1|Single left click|10",
                            "3|3|3|Double left click|30"}));
    // The selection follows the moved entry, so repeated clicks keep moving the same one.
    EXPECT_EQ(list().selectedRow(), 1);
    EXPECT_EQ(w().xCoordEdit->text(), "1");
    EXPECT_TRUE(w().moveUpBtn->isEnabled());
    EXPECT_TRUE(w().moveDownBtn->isEnabled());

    list().selectRow(2);
    // The two moves take the order from 2, 1, 3 through 2, 3, 1 to 3, 2, 1.
    w().moveUpBtn->click();
    w().moveUpBtn->click();
    EXPECT_EQ(rows(), (Rows{"1|3|3|Double left click|30", "2|2|2|Single right click|20|777",
                            "3|1|1|Single left click|10"}));
    EXPECT_EQ(list().selectedRow(), 0);
    EXPECT_FALSE(w().moveUpBtn->isEnabled());

    // Invoked past the ends anyway: nothing happens.
    const auto before = rows();
    // Row 0 is selected here and the button is disabled, so only a direct call reaches the
    // handler's own check at the end of the list.
    w().moveUpBtnClick();
    list().selectRow(2);
    w().moveDownBtnClick();
    EXPECT_EQ(rows(), before);
}

TEST_F(MainWindowTest, ClearEmptiesTheListAndLaterCommandsDoNothing) {
    open();
    add("1", "1", "Single left click", "10");
    add("2", "2", "Single left click", "10");
    list().selectRow(1);
    w().clearListBtn->click();
    EXPECT_EQ(list().count(), 0);
    // The handlers are called directly to show that each copes with an empty list and opens no
    // box.
    w().updateBtnClick();
    w().deleteClickBtnClick();
    w().moveUpBtnClick();
    w().moveDownBtnClick();
    EXPECT_EQ(list().count(), 0);
    EXPECT_TRUE(fake.boxes.empty());
    w().addBtn->click();
    // Clearing leaves the fields as the last selection filled them, so the added entry repeats 2,
    // 2 and 10. Numbering starts again at 1.
    EXPECT_EQ(rows(), Rows{"1|2|2|Single left click|10"});
}

TEST_F(MainWindowTest, AppendingScrollsTenThousandPixelsTowardsTheEnd) {
    open();
    w().show();
    // Enough rows to overflow the view. The check on the maximum below makes sure of it, as an
    // offset of 0 would otherwise pass.
    for (int i = 0; i < 50; ++i) add("1", "1", "Single left click", "10");
    settle();
    auto* bar = list().verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(list().scrollOffset(), bar->maximum()) << "the new last row is in view";
    // Scrolling to the new row must not select it.
    EXPECT_EQ(list().selectedRow(), -1);
}

TEST_F(MainWindowTest, AFailureLeavingAHandlerIsReportedAndTheProgramGoesOn) {
    open();
    add("1", "1", "Single left click", "10");
    // The guard catches the failure, shows it and returns false, so the next call runs normally.
    EXPECT_FALSE(w().guarded([&] { list().text(0, 7); }));
    EXPECT_FALSE(w().guarded([] { throw platform::Failure("Stream write error"); }));
    EXPECT_FALSE(w().guarded([] { throw platform::Failure("Done!"); }));
    // A full stop is added where the message lacks closing punctuation: "Stream write error" gets
    // one, "Done!" does not.
    EXPECT_EQ(fake.boxes, (Rows{"failure Ombrix Pressark: List index out of bounds (7)",
                                "failure Ombrix Pressark: Stream write error.",
                                "failure Ombrix Pressark: Done!"}));
}
