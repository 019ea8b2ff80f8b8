// Save to file and Load from file through the window, with the fake's file dialogs.
#include <functional>

#include "tests/core/CoreFixture.h"

using namespace pressark;

namespace {

using Rows = std::vector<std::string>;

TEST_F(ClickListFileCommands, SaveThenLoadGivesTheEntriesBackInPlainDecimal) {
    start();
    add("100", "200", "Single left click", "1000");
    add(" 7", "+7", "DOUBLE right click", "007");
    appendEntry({"$7", "0", "Single right click", "0"}, 123456);  // the press time stays out
    view.setFieldText(view::Field::Repeats, "abc");

    save(path("list"));  // typed without an extension
    EXPECT_EQ(readFile("list.csv"),
              "Number of repeats;1\r\n"
              "100;200;Single left click;1000\r\n"
              " 7;+7;DOUBLE right click;007\r\n"
              "$7;0;Single right click;0\r\n");

    clickButton(Command::ClearList);
    add("9", "9", "Single left click", "9");
    list().selectRow(0);
    view.setFieldText(view::Field::Repeats, "5");
    load(path("list.csv"));
    EXPECT_EQ(rows(), (Rows{"1|100|200|Single left click|1000", "2|7|7|DOUBLE right click|7",
                            "3|7|0|Single right click|0"}));
    EXPECT_EQ(view.fields[view::Field::Repeats], "1");
    EXPECT_EQ(list().selectedRow(), -1);
    EXPECT_TRUE(fake.boxes.empty()) << fake.boxes.front();
    EXPECT_EQ(view.fields[view::Field::XCoord], "9") << "the input fields are not touched";

    // Each dialog starts from the name last chosen in it.
    save(path("other.csv"));
    load(path("other.csv"));
    EXPECT_EQ(fake.dialogStartNames, (Rows{"", "", path("list.csv"), path("list.csv")}));
}

TEST_F(ClickListFileCommands, RunSettingsTravelWithTheListAndOldFilesKeepTheirBytes) {
    start();
    const std::string old =
        "Number of repeats;3\r\n100;200;Single left click;1000\r\n50;60;Double right click;250\r\n";
    const std::string withSettings =
        "Number of repeats;3\r\nUntil stopped;yes\r\nDelay spread;20\r\nPosition spread;3\r\n"
        "Hold time;40\r\nStop after;90s\r\npointer;pointer;Single middle click;0\r\n"
        "50;60;Double middle click;250\r\n";
    writeFile("old.csv", old);
    writeFile("new.csv", withSettings);

    load(path("new.csv"));
    EXPECT_EQ(rows(),
              (Rows{"1|pointer|pointer|Single middle click|0", "2|50|60|Double middle click|250"}));
    EXPECT_TRUE(view.checks[view::Check::UntilStopped]);
    EXPECT_EQ(view.fields[view::Field::DelaySpread], "20");
    EXPECT_EQ(view.fields[view::Field::PositionSpread], "3");
    EXPECT_EQ(view.fields[view::Field::Hold], "40");
    EXPECT_EQ(view.fields[view::Field::TimeLimit], "90s");
    save(path("new-again.csv"));
    EXPECT_EQ(readFile("new-again.csv"), withSettings);

    // A file without them plays with the defaults, not with what the window held, and saves
    // back as it was.
    load(path("old.csv"));
    EXPECT_FALSE(view.checks[view::Check::UntilStopped]);
    EXPECT_EQ(view.fields[view::Field::DelaySpread], "0");
    EXPECT_EQ(view.fields[view::Field::Hold], "10");
    EXPECT_EQ(view.fields[view::Field::TimeLimit], "");
    save(path("old-again.csv"));
    EXPECT_EQ(readFile("old-again.csv"), old);

    // The window's own texts: whole minutes, or a duration.
    view.setFieldText(view::Field::TimeLimit, "5");
    save(path("five.csv"));
    EXPECT_EQ(readFile("five.csv"),
              "Number of repeats;3\r\nStop after;5m\r\n"
              "100;200;Single left click;1000\r\n"
              "50;60;Double right click;250\r\n");
    load(path("five.csv"));
    EXPECT_EQ(view.fields[view::Field::TimeLimit], "5");
    EXPECT_TRUE(fake.boxes.empty()) << fake.boxes.front();
}

TEST_F(ClickListFileCommands, LoadReportsEachInvalidLineAndStopsAtARefusedOne) {
    start();
    view.setFieldText(view::Field::Repeats, "4");
    writeFile("bad.csv",
              "Number of repeats;3\r\n"
              "1;2;Single left click;3\r\n"
              "100 ;2;Single left click;3\r\n"
              "\r\n"
              "4;5;single LEFT click;6\r\n"
              "7;-2;Single left click;8\r\n"
              "9;9;Single left click;9\r\n"
              "x\r\n"
              "10;10;Single left click;-2\r\n"
              "11;11;Single left click;11\r\n");
    load(path("bad.csv"));
    // A negative position is a place on another monitor; a negative delay ends the load.
    EXPECT_EQ(fake.boxes, (Rows{"error: CSV Line 3 is invalid!", "error: CSV Line 4 is invalid!",
                                "error: CSV Line 8 is invalid!",
                                "error: You have introduced an invalid delay time!"}));
    EXPECT_EQ(rows(), (Rows{"1|1|2|Single left click|3", "2|4|5|single LEFT click|6",
                            "3|7|-2|Single left click|8", "4|9|9|Single left click|9"}));
    EXPECT_EQ(view.fields[view::Field::Repeats], "3");
    EXPECT_TRUE(view.redrawPauses == 0) << "redrawing resumes after the load";
}

// Each broken line shows a box, so without a way out the user would face a thousand of them. Both
// ways of ending the load must act while a box is open.
TEST_F(ClickListFileCommands, ClosingTheWindowOrTheStopHotkeyEndsALoadShowingBoxes) {
    std::string text = "Number of repeats;1\r\n1;1;Single left click;1\r\n";
    for (int i = 0; i < 1000; ++i) text += "broken\r\n";
    writeFile("broken.csv", text);
    struct Case {
        const char* what;
        std::function<void()> duringThirdBox;
    } cases[] = {
        {"the window closes", [this] { view.close(); }},
        {"the stop hotkey",
         [this] {
             fake.pressHotkey(0x77);
             settle();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        view.showNormal();
        requestStop();  // left over from before the load: it does not end the load
        int boxes = 0;
        // The request is made from inside the third box, so the load can notice it only after that
        // box returns.
        fake.duringBox = [&] {
            if (++boxes == 3) c.duringThirdBox();
        };
        load(path("broken.csv"));
        // The callback holds references to boxes and c, so it is removed before they go out of
        // scope.
        fake.duringBox = nullptr;
        EXPECT_EQ(fake.boxes.size(), 3u) << "one box per line up to the request, then no more";
        // The valid line ahead of the broken ones was already added, and ending early does not
        // take it back.
        EXPECT_EQ(rows(), Rows{"1|1|1|Single left click|1"});
        // The pause must also be undone on this early way out, or the list would stay frozen.
        EXPECT_EQ(view.redrawPauses, 0);
        fake.boxes.clear();
    }
}

// With no header line there is no count to apply, so the 8 stays, and the lack of entries is not
// treated as an error.
TEST_F(ClickListFileCommands, AnEmptyFileEmptiesTheListAndKeepsTheRepeatCount) {
    start();
    add("1", "1", "Single left click", "1");
    view.setFieldText(view::Field::Repeats, "8");
    writeFile("empty.csv", "");
    load(path("empty.csv"));
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(view.fields[view::Field::Repeats], "8");
    EXPECT_TRUE(fake.boxes.empty());
}

}  // namespace
