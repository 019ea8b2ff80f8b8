// The program's reports of real file failures with Linux's own reasons ("No such file or
// directory", "Is a directory") and a file size limit; Win32FilesTest checks the same messages
// with Windows' reasons.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/Settings.h"
#include "core/text/Text.h"
#include "tests/core/CoreFixture.h"
#include "tests/posix/FileLimits.h"

using namespace pressark;

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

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

TEST_F(ClickListFileCommands, APlayWithoutWindowReadsTheWholeFileOrNothing) {
    start();
    writeFile("good.csv",
              "Number of repeats;3\r\n1;2;Single left click;3\r\n4;5;Double right click;6\r\n");
    const auto good = app().document().loadForPlay(path("good.csv"));
    EXPECT_TRUE(good.whole);
    EXPECT_EQ(rows(), (Rows{"1|1|2|Single left click|3", "2|4|5|Double right click|6"}));
    EXPECT_EQ(good.repeatCount, 3);
    EXPECT_TRUE(fake.boxes.empty());

    // Every line it cannot take is named; the refused one ends the reading. A negative
    // position is a place on another monitor.
    writeFile("bad.csv",
              "x\r\n1;1;Single left click;1\r\ny\r\n7;-2;Single left click;8\r\nz\r\n"
              "9;9;Single left click;-2\r\nw\r\n");
    EXPECT_FALSE(app().document().loadForPlay(path("bad.csv")).whole);
    EXPECT_EQ(fake.boxes, (Rows{"error: CSV Line 1 is invalid!", "error: CSV Line 3 is invalid!",
                                "error: CSV Line 5 is invalid!",
                                "error: CSV Line 6: You have introduced an invalid delay time!"}));
    fake.boxes.clear();
    EXPECT_FALSE(app().document().loadForPlay(path("missing.csv")).whole);
    EXPECT_EQ(fake.boxes, Rows{"error: Cannot open file \"" + path("missing.csv") +
                               "\". No such file or directory"});
}

TEST_F(WindowSettings, SettingsThatCannotBeWrittenAreReportedOnceAndTheWindowCloses) {
    std::filesystem::create_directory(ini());  // the settings file's place is taken by a folder
    start();
    view.showNormal();
    view.closeWindow();
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(fake.boxes,
              Rows{"failure Ombrix Pressark: Unable to write to " + ini() + ". Is a directory."});
    // The rest of the close still happened: the hotkeys are given back.
    EXPECT_EQ(fake.boundCount(), 0);
    EXPECT_TRUE(fake.heldNames.empty());
}

TEST_F(Settings, ARefusedSaveKeepsTheFileAsItWasAndSaysWhy) {
    fs::create_directory(ini);  // a folder where the file should be
    settings::Settings options(ini, files);
    EXPECT_EQ(options.startHotkey, 0x76) << "an unreadable file gives the defaults";
    try {
        options.save();
        FAIL() << "no failure";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini + ". Is a directory");
    }
    fs::remove(ini);

    // The six keys go in one replace: past a limit on the file's size none of them is written,
    // and the file stays as it was.
    options.save();
    const std::string before = read();
    options.startHotkey = 0x4041;
    try {
        FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        options.save();
        FAIL() << "no failure";
    } catch (const text::Failure& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + ini + ". Stream write error. File too large");
    }
    EXPECT_EQ(read(), before);
}

}  // namespace
