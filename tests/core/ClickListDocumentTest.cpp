// Save to file and Load from file through the window, with the fake's file dialogs.
#include <fstream>
#include <functional>
#include <iterator>

#include "tests/unit/CoreFixture.h"

using namespace pressark;

namespace {

using Rows = std::vector<std::string>;

class ClickListFileCommands : public CoreTest {
  protected:
    std::string path(const char* name) { return (dir / name).string(); }
    void writeFile(const char* name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string readFile(const char* name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void save(const std::string& answer) {
        fake.fileAnswers.push_back(answer);
        clickButton(Command::SaveList);
    }
    void load(const std::string& answer) {
        fake.fileAnswers.push_back(answer);
        clickButton(Command::LoadList);
    }
};

TEST_F(ClickListFileCommands, SaveThenLoadGivesTheEntriesBackInPlainDecimal) {
    start();
    add("100", "200", "Single left click", "1000");
    add(" 7", "+7", "DOUBLE right click", "007");
    add("$7", "0", "Single right click", "0");
    list().setTexts(2, {"$7", "0", "Single right click", "0", "123456"});  // a captured press time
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
              "x\r\n");
    load(path("bad.csv"));
    EXPECT_EQ(fake.boxes, (Rows{"error: CSV Line 3 is invalid!", "error: CSV Line 4 is invalid!",
                                "error: You have introduced invalid coordinates!"}));
    EXPECT_EQ(rows(), (Rows{"1|1|2|Single left click|3", "2|4|5|single LEFT click|6"}));
    EXPECT_EQ(view.fields[view::Field::Repeats], "3");
    EXPECT_TRUE(view.redrawPauses == 0) << "redrawing resumes after the load";
}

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
        fake.duringBox = [&] {
            if (++boxes == 3) c.duringThirdBox();
        };
        load(path("broken.csv"));
        fake.duringBox = nullptr;
        EXPECT_EQ(fake.boxes.size(), 3u) << "one box per line up to the request, then no more";
        EXPECT_EQ(rows(), Rows{"1|1|1|Single left click|1"});
        EXPECT_EQ(view.redrawPauses, 0);
        fake.boxes.clear();
    }
}

TEST_F(ClickListFileCommands, FailuresAreReportedAndLeaveTheRightState) {
    start();
    add("1", "1", "Single left click", "1");
    view.setFieldText(view::Field::Repeats, "6");

    // A name that does not exist: the list is already emptied, the repeat field stays.
    load(path("missing"));
    EXPECT_EQ(fake.boxes, Rows{"failure Ombrix Pressark: Cannot open file \"" +
                               path("missing.csv") + "\". No such file or directory."});
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(view.fields[view::Field::Repeats], "6");

    // A folder that does not exist: nothing is written, the list stays.
    add("1", "1", "Single left click", "1");
    fake.boxes.clear();
    save(path("no-dir/list.csv"));
    EXPECT_EQ(fake.boxes, Rows{"failure Ombrix Pressark: Cannot create file \"" +
                               path("no-dir/list.csv") + "\". No such file or directory."});
    EXPECT_EQ(list().count(), 1);

    // Cancelled dialogs change nothing; an empty list saves the repeat line alone, and saving
    // over an existing file replaces it without a question.
    fake.boxes.clear();
    fake.fileAnswers.push_back(std::nullopt);
    clickButton(Command::LoadList);
    fake.fileAnswers.push_back(std::nullopt);
    clickButton(Command::SaveList);
    EXPECT_EQ(list().count(), 1);
    writeFile("old.csv", "something else entirely\r\n");
    clickButton(Command::ClearList);
    save(path("old.csv"));
    EXPECT_EQ(readFile("old.csv"), "Number of repeats;6\r\n");
    EXPECT_TRUE(fake.boxes.empty());
}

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

namespace {

TEST_F(ClickListFileCommands, APlayWithoutWindowReadsTheWholeFileOrNothing) {
    start();
    writeFile("good.csv",
              "Number of repeats;3\r\n1;2;Single left click;3\r\n4;5;Double right click;6\r\n");
    const auto good = app().document().loadForPlay(path("good.csv"));
    EXPECT_TRUE(good.whole);
    EXPECT_EQ(rows(), (Rows{"1|1|2|Single left click|3", "2|4|5|Double right click|6"}));
    EXPECT_EQ(good.repeatCount, 3);
    EXPECT_TRUE(fake.boxes.empty());

    // Every line it cannot take is named; the refused one ends the reading.
    writeFile("bad.csv", "x\r\n1;1;Single left click;1\r\ny\r\n7;-2;Single left click;8\r\nz\r\n");
    EXPECT_FALSE(app().document().loadForPlay(path("bad.csv")).whole);
    EXPECT_EQ(fake.boxes, (Rows{"error: CSV Line 1 is invalid!", "error: CSV Line 3 is invalid!",
                                "error: CSV Line 4: You have introduced invalid coordinates!"}));
    fake.boxes.clear();
    EXPECT_FALSE(app().document().loadForPlay(path("missing.csv")).whole);
    EXPECT_EQ(fake.boxes, Rows{"error: Cannot open file \"" + path("missing.csv") +
                               "\". No such file or directory"});
}

}  // namespace
