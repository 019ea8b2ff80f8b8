// Undo and redo of every change of the click list, and the duplicate command.
#include <functional>

#include "core/clicklist/ClickListHistory.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;

using Rows = std::vector<std::string>;

namespace {

constexpr platform::MouseButton L = platform::MouseButton::Left;

}  // namespace

class ClickListUndo : public ClickListFileCommands {
  protected:
    // Three typed entries and a captured one, the second selected.
    void startWithFour() {
        start();
        add("1", "1", "Single left click", "10");
        add("2", "2", "Single right click", "20");
        add("3", "3", "Double left click", "30");
        appendEntry({"4", "4", "Single left click", "40"}, 777);
        list().selectRow(1);
    }
    void press(std::uint64_t ms, std::int32_t x, std::int32_t y) {
        fake.now = ms;
        fake.recordPress(L, x, y);
    }
};

TEST_F(ClickListUndo, EachChangeIsOneStepThatUndoesAndRedoesWithItsSelection) {
    const Rows four{"1|1|1|Single left click|10", "2|2|2|Single right click|20",
                    "3|3|3|Double left click|30", "4|4|4|Single left click|40|777"};
    struct Case {
        const char* what;
        std::function<void()> change;
        Rows after;
        int selectedAfter;
        int selectedBefore = 1;
    } cases[] = {
        {"add",
         [this] {
             view.setFieldText(view::Field::XCoord, "9");
             clickButton(Command::AddEntry);
         },
         {four[0], four[1], four[2], four[3], "5|9|2|Single right click|20"},
         1},
        {"update",
         [this] {
             view.setFieldText(view::Field::Delay, "99");
             clickButton(Command::UpdateEntry);
         },
         {four[0], "2|2|2|Single right click|99", four[2], four[3]},
         1},
        {"delete",
         [this] { clickButton(Command::DeleteEntry); },
         {four[0], "2|3|3|Double left click|30", "3|4|4|Single left click|40|777"},
         1},
        {"duplicate",
         [this] { clickButton(Command::DuplicateEntry); },
         {four[0], four[1], "3|2|2|Single right click|20", "4|3|3|Double left click|30",
          "5|4|4|Single left click|40|777"},
         2},
        {"duplicate of a captured entry keeps its press time",
         [this] { clickButton(Command::DuplicateEntry); },
         {four[0], four[1], four[2], four[3], "5|4|4|Single left click|40|777"},
         4,
         3},
        {"move up",
         [this] { clickButton(Command::MoveEntryUp); },
         {"1|2|2|Single right click|20", "2|1|1|Single left click|10", four[2], four[3]},
         0},
        {"move down",
         [this] { clickButton(Command::MoveEntryDown); },
         {four[0], "2|3|3|Double left click|30", "3|2|2|Single right click|20", four[3]},
         2},
        {"clear", [this] { clickButton(Command::ClearList); }, {}, -1},
        {"load",
         [this] {
             writeFile("two.csv",
                       "Number of repeats;3\r\n7;7;Single left click;70\r\n"
                       "8;8;Single left click;80\r\n");
             load(path("two.csv"));
         },
         {"1|7|7|Single left click|70", "2|8|8|Single left click|80"},
         -1},
        {"a load that cannot open its file has emptied the list",
         [this] {
             load(path("missing.csv"));
             fake.boxes.clear();
         },
         {},
         -1},
        {"a whole capture",
         [this] {
             clickButton(Command::ToggleCapture);
             press(1000, 50, 60);
             press(1100, 50, 60);  // joined: a double click
             press(1600, 70, 80);
             clickButton(Command::ToggleCapture);
         },
         {four[0], four[1], four[2], "4|4|4|Single left click|223|777",
          "5|50|60|Double left click|500|1100", "6|70|80|Single left click|1000|1600"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithFour();
        list().selectRow(c.selectedBefore);
        c.change();
        ASSERT_EQ(rows(), c.after);
        EXPECT_EQ(list().selectedRow(), c.selectedAfter);

        clickButton(Command::Undo);
        EXPECT_EQ(rows(), four);
        EXPECT_EQ(list().selectedRow(), c.selectedBefore);
        EXPECT_EQ(view.fields[view::Field::Delay], list().texts(c.selectedBefore).delay)
            << "the form shows the selected entry";

        clickButton(Command::Redo);
        EXPECT_EQ(rows(), c.after);
        EXPECT_EQ(list().selectedRow(), c.selectedAfter);

        clickButton(Command::Undo);
        EXPECT_EQ(rows(), four) << "undone again after a redo";
        EXPECT_TRUE(fake.boxes.empty()) << fake.boxes.front();
    }
}

TEST_F(ClickListUndo, StepsUndoInTurnAndANewChangeDropsWhatWasUndone) {
    startWithFour();
    const Rows four = rows();
    clickButton(Command::DeleteEntry);  // the second
    clickButton(Command::MoveEntryUp);  // the third, now second, to the top
    const Rows twoSteps = rows();
    clickButton(Command::Undo);
    clickButton(Command::Undo);
    EXPECT_EQ(rows(), four);
    clickButton(Command::Undo);  // only the adds and the append are left, one step each
    EXPECT_EQ(rows().size(), 3u);
    clickButton(Command::Redo);
    clickButton(Command::Redo);
    clickButton(Command::Redo);
    EXPECT_EQ(rows(), twoSteps);
    clickButton(Command::Redo);  // nothing left to redo: nothing changes
    EXPECT_EQ(rows(), twoSteps);

    clickButton(Command::Undo);
    clickButton(Command::ClearList);
    EXPECT_FALSE(app().history().canRedo());
    clickButton(Command::Redo);
    EXPECT_TRUE(rows().empty());
}

TEST_F(ClickListUndo, UndoingALoadGivesBackTheRepeatCountAndRunSettingsItReplaced) {
    startWithFour();
    view.setFieldText(view::Field::Repeats, "5");
    view.setFieldText(view::Field::Hold, "25");
    writeFile("set.csv",
              "Number of repeats;3\r\nUntil stopped;yes\r\nHold time;40\r\n1;1;Single left "
              "click;0\r\n");
    load(path("set.csv"));
    ASSERT_EQ(view.fields[view::Field::Repeats], "3");
    ASSERT_TRUE(view.checks[view::Check::UntilStopped]);

    clickButton(Command::Undo);
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(view.fields[view::Field::Repeats], "5");
    EXPECT_EQ(view.fields[view::Field::Hold], "25");
    EXPECT_FALSE(view.checks[view::Check::UntilStopped]);
    clickButton(Command::Redo);
    EXPECT_EQ(rows(), Rows{"1|1|1|Single left click|0"});
    EXPECT_EQ(view.fields[view::Field::Repeats], "3");
    EXPECT_EQ(view.fields[view::Field::Hold], "40");
    EXPECT_TRUE(view.checks[view::Check::UntilStopped]);
}

TEST_F(ClickListUndo, ALoadsBoxTakesNoUndoAndAChangeBetweenPressesEndsTheCaptureStep) {
    startWithFour();
    const Rows four = rows();
    // Ctrl+Z while a load's box is open would take the load apart halfway.
    writeFile("bad.csv", "x\r\n1;1;Single left click;0\r\n");
    fake.duringBox = [&] { app().run(Command::Undo); };
    load(path("bad.csv"));
    fake.duringBox = nullptr;
    EXPECT_EQ(rows(), Rows{"1|1|1|Single left click|0"});
    clickButton(Command::Undo);
    EXPECT_EQ(rows(), four);

    // A capture: what the user does between two presses is a step of its own, and the
    // presses after it another.
    clickButton(Command::ToggleCapture);
    press(1000, 50, 60);
    list().selectRow(0);
    clickButton(Command::DeleteEntry);
    press(3000, 70, 80);
    clickButton(Command::ToggleCapture);
    EXPECT_EQ(rows().size(), 5u);
    clickButton(Command::Undo);
    EXPECT_EQ(rows().size(), 4u) << "the press after the delete";
    clickButton(Command::Undo);
    EXPECT_EQ(rows().size(), 5u) << "the delete";
    clickButton(Command::Undo);
    EXPECT_EQ(rows(), four) << "the press before it";
}

TEST_F(ClickListUndo, DuplicateAndUndoWithoutASelectionOrHistoryDoNothing) {
    startWithFour();
    list().selectRow(-1);
    app().history().clear();
    const Rows four = rows();
    for (Command c : {Command::DuplicateEntry, Command::Undo, Command::Redo}) clickButton(c);
    EXPECT_EQ(rows(), four);
    EXPECT_FALSE(app().history().canUndo());
}

TEST(ClickListHistoryBounds, KeepsAtMostItsStepsAndTheBytesItMay) {
    clicklist::ClickList list;
    const auto entry = clicklist::readEntry({"1", "2", "Single left click", "3"});
    {
        clicklist::ClickListHistory history(list, 3);
        for (int i = 0; i < 5; ++i) list.append(std::to_string(i + 1), entry);
        EXPECT_EQ(history.undoSteps(), 3u);
        while (history.undo()) {
        }
        EXPECT_EQ(list.count(), 2) << "the two oldest steps were dropped";
        EXPECT_EQ(history.redoSteps(), 3u);
    }
    {
        // Room for one entry's step, not for two entries.
        const std::size_t oneEntry = sizeof(clicklist::RowContent) + 64;
        clicklist::ClickListHistory history(list, 100, 2 * oneEntry);
        list.append("3", entry);
        list.append("4", entry);
        EXPECT_EQ(history.undoSteps(), 1u) << "the older step went";
        list.deleteAll();  // four entries: more than the whole budget
        EXPECT_EQ(history.undoSteps(), 0u);
        EXPECT_FALSE(history.undo());
        EXPECT_EQ(list.count(), 0);
    }
    EXPECT_NO_THROW(list.append("1", entry)) << "a history that ended leaves no log behind";
}
