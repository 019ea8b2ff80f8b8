// Adding, updating, deleting, moving and clearing entries, and the selection refill.
#include "core/text/Text.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;
using view::EntryCommand;

using Rows = std::vector<std::string>;
using ClickListEditing = CoreTest;

TEST_F(ClickListEditing, AddKeepsTheTextsAsTypedAndRejectsBadInputWithItsMessage) {
    start();
    struct Case {
        const char *x, *y, *delay, *box;
    } cases[] = {
        {"007", "+7", "$1F", nullptr},
        {"12a", "0", "0", "error: You have introduced invalid coordinates!"},
        {"-5", "-1270", "0", nullptr},  // on monitors left of and above the primary one
        {"0", "2147483648", "0", "error: You have introduced invalid coordinates!"},
        {"0", "0", "", "error: You have introduced an invalid delay time!"},
        {"x", "0", "-1", "error: You have introduced invalid coordinates!"},
        {" 5", "0", "0", nullptr},
    };
    for (const auto& c : cases) {
        fake.boxes.clear();
        const auto before = rows();
        view.setFieldText(view::Field::XCoord, c.x);
        view.setFieldText(view::Field::YCoord, c.y);
        view.setFieldText(view::Field::Delay, c.delay);
        clickButton(Command::AddEntry);
        if (c.box) {
            EXPECT_EQ(fake.boxes, Rows{c.box}) << c.x;
            EXPECT_EQ(rows(), before) << "a refused entry changes nothing";
            EXPECT_EQ(view.fields[view::Field::XCoord], c.x) << "the fields keep the typed text";
        } else {
            EXPECT_TRUE(fake.boxes.empty()) << c.x;
        }
    }
    EXPECT_EQ(rows(), (Rows{"1|007|+7|Single left click|$1F", "2|-5|-1270|Single left click|0",
                            "3| 5|0|Single left click|0"}));
}

TEST_F(ClickListEditing, AddLeavesTheSelectionAndAppendsTheNextNumber) {
    start();
    add("1", "1", "Single left click", "10");
    add("2", "2", "Single right click", "20");
    add("3", "3", "Double left click", "30");
    list().selectRow(1);
    view.clickTypeIndex = 3;
    view.setFieldText(view::Field::XCoord, "4");
    clickButton(Command::AddEntry);
    EXPECT_EQ(list().count(), 4);
    EXPECT_EQ(rows().back(), "4|4|2|Double right click|20");
    EXPECT_EQ(list().selectedRow(), 1);
    EXPECT_EQ(app().listWindow().addEntry(clicklist::readEntry({"0", "0", "", "0"})), true)
        << "an empty type is stored";
    EXPECT_EQ(rows().back(), "5|0|0||0");
}

// Selection drives both the input fields and the four row buttons. Moving up needs a row above and
// moving down a row below, while update and delete need just a selected row.
TEST_F(ClickListEditing, SelectingARowRefillsTheFieldsAndButtons) {
    start();
    add("10", "20", "double LEFT click", "30");
    add("1", "2", "Single right click", "3");
    add("4", "5", "", "6");
    list().selectRow(0);
    EXPECT_EQ(view.fields[view::Field::XCoord], "10");
    EXPECT_EQ(view.fields[view::Field::YCoord], "20");
    EXPECT_EQ(view.fields[view::Field::Delay], "30");
    // The type is looked up without regard to case, so the window shows the standard spelling
    // while the row still holds the typed one.
    EXPECT_EQ(view.clickTypeText(), "Double left click");
    EXPECT_TRUE(view.enabled[EntryCommand::Update]);
    EXPECT_TRUE(view.enabled[EntryCommand::Delete]);
    EXPECT_FALSE(view.enabled[EntryCommand::MoveUp]);
    EXPECT_TRUE(view.enabled[EntryCommand::MoveDown]);

    // Update then stores the canonical name.
    clickButton(Command::UpdateEntry);
    // Update takes the type from the window, so an update with no edits can still change the
    // stored text, and with it how the entry plays.
    EXPECT_EQ(rows()[0], "1|10|20|Double left click|30");

    list().selectRow(2);
    // An empty type matches no choice, and the previous choice must be cleared rather than left
    // showing.
    EXPECT_EQ(view.clickTypeIndex, -1);
    EXPECT_EQ(view.clickTypeText(), "");
    EXPECT_TRUE(view.enabled[EntryCommand::MoveUp]);
    EXPECT_FALSE(view.enabled[EntryCommand::MoveDown]);

    list().selectRow(-1);
    EXPECT_FALSE(view.enabled[EntryCommand::Update]);
    EXPECT_FALSE(view.enabled[EntryCommand::MoveUp]);
    EXPECT_FALSE(view.enabled[EntryCommand::MoveDown]);
    EXPECT_FALSE(view.enabled[EntryCommand::Delete]);
    // The 4 came from the row selected before.
    EXPECT_EQ(view.fields[view::Field::XCoord], "4") << "no selection leaves the fields alone";
}

TEST_F(ClickListEditing, AtThePointerReplacesXAndYInAddUpdateAndTheRefill) {
    start();
    view.fields[view::Field::XCoord] = "bad";  // not looked at while the box is checked
    view.checks[view::Check::AtPointer] = true;
    clickButton(Command::AddEntry);
    view.checks[view::Check::AtPointer] = false;
    view.fields[view::Field::XCoord] = "7";
    clickButton(Command::AddEntry);
    EXPECT_EQ(rows(),
              (Rows{"1|pointer|pointer|Single left click|1000", "2|7|100|Single left click|1000"}));
    EXPECT_TRUE(fake.boxes.empty());

    // The refill checks the box for such an entry and leaves X and Y as typed.
    list().selectRow(0);
    EXPECT_TRUE(view.checks[view::Check::AtPointer]);
    EXPECT_EQ(view.fields[view::Field::XCoord], "7");
    list().selectRow(1);
    EXPECT_FALSE(view.checks[view::Check::AtPointer]);

    // Update either way.
    view.checks[view::Check::AtPointer] = true;
    clickButton(Command::UpdateEntry);
    EXPECT_EQ(rows()[1], "2|pointer|pointer|Single left click|1000");
    list().selectRow(0);
    view.checks[view::Check::AtPointer] = false;
    view.fields[view::Field::XCoord] = "3";
    view.fields[view::Field::YCoord] = "4";
    clickButton(Command::UpdateEntry);
    EXPECT_EQ(rows()[0], "1|3|4|Single left click|1000");
}

TEST_F(ClickListEditing, UpdateValidatesThenWritesFourTextsAndKeepsThePressTime) {
    start();
    add("1", "1", "Single left click", "10");
    appendEntry({"5", "6", "Single left click", "1000"}, 123456);
    list().selectRow(1);
    view.clickTypeIndex = 1;
    clickButton(Command::UpdateEntry);
    EXPECT_EQ(rows()[1], "2|5|6|Single right click|1000|123456");
    EXPECT_EQ(list().selectedRow(), 1);

    const struct {
        const char *x, *y, *delay, *box;
    } bad[] = {{"-1.5", "0", "0", "error: You have introduced invalid coordinates!"},
               {"0", "abc", "0", "error: You have introduced invalid coordinates!"},
               {"0", "0", "-3", "error: You have introduced an invalid delay time!"}};
    for (const auto& b : bad) {
        fake.boxes.clear();
        view.setFieldText(view::Field::XCoord, b.x);
        view.setFieldText(view::Field::YCoord, b.y);
        view.setFieldText(view::Field::Delay, b.delay);
        clickButton(Command::UpdateEntry);
        EXPECT_EQ(fake.boxes, Rows{b.box});
        EXPECT_EQ(rows()[1], "2|5|6|Single right click|1000|123456");
    }

    list().selectRow(-1);
    fake.boxes.clear();
    app().listWindow().update();
    EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(ClickListEditing, DeleteRenumbersAndSelectsTheFollowingRow) {
    struct Case {
        int rows, del;
        Rows after;
        int selected;
    } cases[] = {
        {3, 1, {"1|a|1|Single left click|1", "2|c|1|Single left click|1"}, 1},
        {3, 2, {"1|a|1|Single left click|1", "2|b|1|Single left click|1"}, 1},
        {3, 0, {"1|b|1|Single left click|1", "2|c|1|Single left click|1"}, 0},
        {1, 0, {}, -1},
    };
    for (const auto& c : cases) {
        start();
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < c.rows; ++i) appendEntry({names[i], "1", "Single left click", "1"});
        list().selectRow(c.del);
        clickButton(Command::DeleteEntry);
        EXPECT_EQ(rows(), c.after) << c.rows << "/" << c.del;
        EXPECT_EQ(list().selectedRow(), c.selected);
        EXPECT_EQ(view.enabled[EntryCommand::Delete], c.selected >= 0);
        EXPECT_EQ(view.enabled[EntryCommand::Update], c.selected >= 0);
        EXPECT_TRUE(view.redrawPauses == 0);
    }
}

TEST_F(ClickListEditing, MovesExchangeWholeEntriesAndLeaveTheNumbers) {
    start();
    add("1", "1", "Single left click", "10");
    appendEntry({"2", "2", "Single right click", "20"}, 777);
    add("3", "3", "Double left click", "30");

    list().selectRow(0);
    clickButton(Command::MoveEntryDown);
    EXPECT_EQ(rows(), (Rows{"1|2|2|Single right click|20|777", "2|1|1|Single left click|10",
                            "3|3|3|Double left click|30"}));
    EXPECT_EQ(list().selectedRow(), 1);
    EXPECT_EQ(view.fields[view::Field::XCoord], "1");
    EXPECT_TRUE(view.enabled[EntryCommand::MoveUp]);
    EXPECT_TRUE(view.enabled[EntryCommand::MoveDown]);

    list().selectRow(2);
    clickButton(Command::MoveEntryUp);
    clickButton(Command::MoveEntryUp);
    EXPECT_EQ(rows(), (Rows{"1|3|3|Double left click|30", "2|2|2|Single right click|20|777",
                            "3|1|1|Single left click|10"}));
    EXPECT_EQ(list().selectedRow(), 0);
    EXPECT_FALSE(view.enabled[EntryCommand::MoveUp]);

    // Invoked past the ends anyway: nothing happens.
    const auto before = rows();
    app().editor().moveUp();
    list().selectRow(2);
    app().editor().moveDown();
    EXPECT_EQ(rows(), before);
}

TEST_F(ClickListEditing, ClearEmptiesTheListAndLaterCommandsDoNothing) {
    start();
    add("1", "1", "Single left click", "10");
    add("2", "2", "Single left click", "10");
    list().selectRow(1);
    clickButton(Command::ClearList);
    EXPECT_EQ(list().count(), 0);
    app().listWindow().update();
    app().listWindow().deleteSelected();
    app().editor().moveUp();
    app().editor().moveDown();
    EXPECT_EQ(list().count(), 0);
    EXPECT_TRUE(fake.boxes.empty());
    clickButton(Command::AddEntry);
    EXPECT_EQ(rows(), Rows{"1|2|2|Single left click|10"});
}

TEST_F(ClickListEditing, AFailureLeavingAHandlerIsReportedAndTheProgramGoesOn) {
    start();
    add("1", "1", "Single left click", "10");
    EXPECT_FALSE(app().guarded([&] { list().text(7, clicklist::Column::X); }));
    EXPECT_FALSE(app().guarded([] { throw text::Failure("Stream write error"); }));
    EXPECT_FALSE(app().guarded([] { throw text::Failure("Done!"); }));
    EXPECT_EQ(fake.boxes, (Rows{"failure Ombrix Pressark: List index out of bounds (7)",
                                "failure Ombrix Pressark: Stream write error.",
                                "failure Ombrix Pressark: Done!"}));
}
