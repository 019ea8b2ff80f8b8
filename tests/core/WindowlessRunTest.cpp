// The run without a window (pressark --play) on the recording platform; its dialogs print as
// at a console.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/commandline/Console.h"
#include "core/commandline/WindowlessRun.h"
#include "platform/fake/FakePlatform.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;
using commandline::Options;

namespace {

class WindowlessRunTest : public testing::Test {
  protected:
    void SetUp() override { dir = makeTestFolder("pressark-windowless"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string file(const char* name, const std::string& bytes) {
        const auto path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Prepares a run of the options, as the program does; nothing when it may play.
    std::optional<int> prepare(const Options& options) {
        const platform::Platform p = fake.platform((dir / "pressark").string());
        run.emplace(platform::Platform{p.mouse, p.runLock, p.screen, p.clock, p.pump, p.hotkeys,
                                       p.hook, dialogs, p.files, p.installation},
                    display);
        return run->prepare(options);
    }
    // The buttons of the presses made, in order.
    std::vector<std::string> presses() {
        std::vector<std::string> out;
        for (const auto& line : fake.logOf({"press"})) out.push_back(line.substr(6));
        return out;
    }

    std::filesystem::path dir;
    platform::FakePlatform fake;
    std::string printed;
    commandline::ConsoleDialogs dialogs{[this](const std::string& t) { printed += t; }};
    commandline::ConsoleRunDisplay display{[this](const std::string& t) { printed += t; }, true};
    std::optional<commandline::WindowlessRun> run;
};

Options playOf(const std::string& file, std::optional<std::int32_t> repeats = std::nullopt,
               std::optional<std::int32_t> from = std::nullopt) {
    Options o;
    o.playFile = file;
    o.repeats = repeats;
    o.from = from;
    return o;
}

const char* const kTwoRows =
    "Number of repeats;2\r\n10;20;Single left click;0\r\n30;40;Single right click;0\r\n";

TEST_F(WindowlessRunTest, PlaysTheFilesRepeatsOrTheGivenOnesFromTheGivenRow) {
    ASSERT_EQ(prepare(playOf(file("a.csv", kTwoRows), std::nullopt, 2)), std::nullopt);
    EXPECT_EQ(run->play(), playback::RunEnd::Played) << "played the whole list";
    EXPECT_EQ(presses(), (std::vector<std::string>{"right", "left", "right"}));
    display.finish();
    // The progress line, at a terminal, ends with the run.
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_NE(printed.find("\r2/2"), std::string::npos) << printed;

    fake.clearLog();
    ASSERT_EQ(prepare(playOf(file("a.csv", kTwoRows), 0)), std::nullopt);
    run->play();
    EXPECT_TRUE(presses().empty());
}

TEST_F(WindowlessRunTest, RefusesWithItsCodeAndMessageAndPlaysNothing) {
    struct Case {
        Options options;
        std::string mouseUnavailable;
        int code;
        std::string printed;
    };
    const std::string bad = file("bad.csv", "1;1;Single left click;0\r\nbroken\r\nalso\r\n");
    const std::vector<Case> cases{
        {playOf(bad), "", 2,
         "pressark: CSV Line 2 is invalid!\npressark: CSV Line 3 is invalid!\n"},
        {playOf(file("a.csv", kTwoRows), std::nullopt, 3), "", 64,
         "pressark: --from 3: the list has 2 rows.\n"},
        {playOf(file("one.csv", "Number of repeats;1\r\n10;20;Single left click;0\r\n"),
                std::nullopt, 2),
         "", 64, "pressark: --from 2: the list has 1 row.\n"},
        {playOf(file("a.csv", kTwoRows)), "No XTEST here.", 1, "pressark: No XTEST here.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        printed.clear();
        fake.mouseUnavailable = c.mouseUnavailable;
        EXPECT_EQ(prepare(c.options), c.code);
        EXPECT_EQ(printed, c.printed);
    }
    EXPECT_TRUE(presses().empty());
}

TEST_F(WindowlessRunTest, TheSettingsStopHotkeyOrAStopFromOutsideEndsTheRun) {
    file("pressark.ini", "[Hotkeys]\r\nStop=F10\r\n");
    const std::string list =
        file("long.csv", "Number of repeats;100\r\n10;20;Single left click;50\r\n");
    ASSERT_EQ(prepare(playOf(list)), std::nullopt);
    // Presses every 60 ms (held 10, then the delay's slices): at 0 and 60, none at 120.
    fake.at(90, [this] { fake.pressHotkey(0x79); });  // F10
    EXPECT_EQ(commandline::exitCodeOf(run->play()), commandline::kExitStopped) << "stopped early";
    EXPECT_EQ(presses().size(), 2u);
    EXPECT_EQ(fake.boundCount(), 0);  // given back with the run

    // A stop between two slices ends the run after the release, never between.
    fake.clearLog();
    ASSERT_EQ(prepare(playOf(list)), std::nullopt);
    fake.at(fake.now + 70, [this] { run->stop(); });
    EXPECT_EQ(run->play(), playback::RunEnd::Stopped);
    const auto mouse = fake.logOf({"press left", "release left"});
    ASSERT_EQ(mouse.size(), 4u);
    EXPECT_EQ(mouse.back(), "release left");

    // One made before the run starts plays nothing.
    fake.clearLog();
    ASSERT_EQ(prepare(playOf(list)), std::nullopt);
    run->stop();
    EXPECT_EQ(run->play(), playback::RunEnd::Stopped);
    EXPECT_TRUE(presses().empty());
}

// A stop (a signal, pressark --stop) while the desktop asks for the pointer withdraws the
// question: nothing is played or said, and the run ends as stopped.
TEST_F(WindowlessRunTest, AStopWhileTheDesktopAsksEndsTheRunAsStopped) {
    fake.duringQuestion = [this] { run->stop(); };
    EXPECT_EQ(prepare(playOf(file("a.csv", kTwoRows))), commandline::kExitStopped);
    EXPECT_EQ(fake.logOf({"withdraw"}), std::vector<std::string>{"withdraw question"});
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(presses().empty());
}

TEST_F(WindowlessRunTest, TheFilesRunSettingsPlayUnlessTheCommandLineGivesItsOwn) {
    // Until stopped, hold 30 and a one second limit from the file: a press every 60 ms
    // (30 held, 30 of delay) until the second is over.
    const std::string list = file("run.csv",
                                  "Number of repeats;2\r\nUntil stopped;yes\r\nHold time;30\r\n"
                                  "Stop after;1s\r\n10;20;Single middle click;30\r\n");
    ASSERT_EQ(prepare(playOf(list)), std::nullopt);
    const auto start = fake.now;
    EXPECT_EQ(run->play(), playback::RunEnd::TimeLimit);
    EXPECT_EQ(fake.now - start, 1000u);
    EXPECT_EQ(fake.logOf({"press middle"}).size(), 17u);  // at 0, 60, ..., 960
    const std::vector<std::string> timeline = fake.logOf({"press", "release", "sleep", "pump"});
    const std::vector<std::string> firstHold(timeline.begin() + 1, timeline.begin() + 7);
    EXPECT_EQ(firstHold, (std::vector<std::string>{"press middle", "sleep 10", "pump", "sleep 10",
                                                   "pump", "sleep 10"}))
        << "held 30 ms, in slices";
    EXPECT_NE(printed.find("\r17"), std::string::npos) << "the repeat with no total";

    // --repeats 2 ends until stopped, --hold 10 replaces the file's hold.
    fake.clearLog();
    Options counted = playOf(list, 2);
    counted.holdMs = 10;
    ASSERT_EQ(prepare(counted), std::nullopt);
    EXPECT_EQ(run->play(), playback::RunEnd::Played);
    EXPECT_EQ(fake.logOf({"press middle"}).size(), 2u);
    EXPECT_EQ(fake.logOf({"sleep 10"}).size(), 2u + 6u);

    // Ctrl+C (or a signal) ends a run that would go on for ever, after a release.
    const std::string plain =
        file("plain.csv", "Number of repeats;1\r\n10;20;Single left click;50\r\n");
    fake.clearLog();
    Options endless = playOf(plain);
    endless.untilStopped = true;
    ASSERT_EQ(prepare(endless), std::nullopt);
    fake.at(fake.now + 10000, [this] { run->stop(); });
    EXPECT_EQ(run->play(), playback::RunEnd::Stopped);
    const auto mouse = fake.logOf({"press left", "release left"});
    EXPECT_EQ(mouse.size(), 2u * 167u);  // a press every 60 ms up to 10 s
    EXPECT_EQ(mouse.back(), "release left");
}

TEST_F(WindowlessRunTest, EntriesAtThePointerNeedAPlatformThatTellsWhereItIs) {
    const std::string list =
        file("p.csv", "Number of repeats;1\r\npointer;pointer;Single left click;0\r\n");
    fake.pointerUnreadable = "The Wayland virtual pointer cannot read where the pointer is.";
    EXPECT_EQ(prepare(playOf(list)), 1);
    EXPECT_EQ(printed, "pressark: The Wayland virtual pointer cannot read where the pointer is.\n");
    fake.pointerUnreadable.clear();
    fake.pointer = {960, 0};
    ASSERT_EQ(prepare(playOf(list)), std::nullopt);
    run->play();
    EXPECT_EQ(fake.logOf({"move", "press"}),
              (std::vector<std::string>{"move 960 0", "press left"}));
}

}  // namespace
