// The command line both programs read, and the run without a window it can ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/commandline/CommandLine.h"
#include "core/commandline/Console.h"
#include "core/commandline/WindowlessRun.h"
#include "platform/fake/FakePlatform.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;
using commandline::Exit;
using commandline::Options;

namespace {

using Args = std::vector<std::string>;
const commandline::Flavour kLinux{"1.2.3.4", true};
const commandline::Flavour kWindows{"1.2.3.4", false};

std::string joined(const Args& args) {
    std::string out;
    for (const auto& a : args) out += "[" + a + "]";
    return out;
}

struct Understood {
    Args args;
    std::string remote;
    std::optional<std::string> playFile;
    std::optional<std::int32_t> repeats, from;
    std::string backend;
    std::optional<std::string> openFile;
};

TEST(CommandLine, ReadsTheOptionsInEitherFormAndOneFileToOpen) {
    const auto none = std::nullopt;
    const std::vector<Understood> cases{
        {{}, "", none, none, none, "", none},
        {{"--play", "a.csv", "--repeats", "3", "--from", "2"}, "", "a.csv", 3, 2, "", none},
        {{"--play=a b.csv", "--repeats=0", "--from= 7"}, "", "a b.csv", 0, 7, "", none},
        // A value is taken as it is, whatever it starts with; the last one given holds.
        {{"--play", "-x.csv", "--play", "y.csv"}, "", "y.csv", none, none, "", none},
        {{"--capture", "--capture"}, "capture", none, none, none, "", none},
        {{"--stop"}, "stop", none, none, none, "", none},
        {{"--start", "--backend", "wayland"}, "start", none, none, none, "wayland", none},
        {{"--play", "a.csv", "--backend=kde"}, "", "a.csv", none, none, "kde", none},
        {{"--play", "a.csv", "--backend=portal"}, "", "a.csv", none, none, "portal", none},
        // A file dropped on the program, or given by a desktop entry's %f.
        {{"dropped.csv", "--backend", "x11"}, "", none, none, none, "x11", "dropped.csv"},
        {{"-"}, "", none, none, none, "", "-"},
        {{"--", "--start"}, "", none, none, none, "", "--start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto parsed = commandline::parse(c.args, kLinux);
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<Exit>(parsed).err;
        const Options& o = std::get<Options>(parsed);
        EXPECT_EQ(o.remote, c.remote);
        EXPECT_EQ(o.playFile, c.playFile);
        EXPECT_EQ(o.repeats, c.repeats);
        EXPECT_EQ(o.from, c.from);
        EXPECT_EQ(o.backend, c.backend);
        EXPECT_EQ(o.openFile, c.openFile);
    }
}

struct Refused {
    Args args;
    int code;
    std::string err;  // without the program's "pressark: " and the line end
};

// Every mistake of the command line has the usage code, apart from the codes of a run that
// failed (1), a bad list (2) and a stopped run (3).
TEST(CommandLine, MistakesEndWithTheUsageCodeAndOneLineOnStandardError) {
    const std::string seeHelp = " (pressark --help lists the options).";
    const std::vector<Refused> cases{
        {{"--start", "--stop"}, 64, "give one of --play, --start, --stop and --capture."},
        {{"--play", "f", "--capture"}, 64, "give one of --play, --start, --stop and --capture."},
        {{"--repeats", "2"}, 64, "--repeats and --from go with --play."},
        {{"--start", "--from", "2"}, 64, "--repeats and --from go with --play."},
        {{"--play"}, 64, "--play needs its value: --play FILE."},
        {{"--play", ""}, 64, "--play needs a file name, not \"\"."},
        {{"--play=", "--repeats", "1"}, 64, "--play needs a file name, not \"\"."},
        {{"--play", "a.csv", "extra"}, 64, "unexpected argument \"extra\"" + seeHelp},
        {{"--stop", "a.csv"}, 64, "unexpected argument \"a.csv\"" + seeHelp},
        {{"a.csv", "b.csv"}, 64, "unexpected argument \"b.csv\"" + seeHelp},
        {{""}, 64, "the file to open has no name (\"\")."},
        {{"--stop=now"}, 64, "--stop takes no value."},
        {{"--frob", "--help"}, 64, "unknown option \"--frob\"" + seeHelp},
        {{"-play", "x"}, 64, "unknown option \"-play\"" + seeHelp},
        {{"--play", "f", "--repeats", "-1"},
         64,
         "--repeats takes a whole number of 0 or more, not \"-1\"."},
        {{"--play", "f", "--from", "0"},
         64,
         "--from takes a whole number of 1 or more, not \"0\"."},
        {{"--play", "f", "--from", "2x"},
         64,
         "--from takes a whole number of 1 or more, not \"2x\"."},
        {{"--backend", "gtk"}, 64, "--backend takes x11, wayland, portal or kde, not \"gtk\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto parsed = commandline::parse(c.args, kLinux);
        ASSERT_TRUE(std::holds_alternative<Exit>(parsed));
        const Exit& e = std::get<Exit>(parsed);
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.err, "pressark: " + c.err + "\n");
        EXPECT_EQ(e.out, "");
    }
}

TEST(CommandLine, RunSettingsGoWithPlayAndTakeTheirValues) {
    const auto parsed =
        commandline::parse({"--play", "f", "--repeats", "forever", "--spread-delay", "20",
                            "--spread-position=5", "--hold", "0", "--for", "90s"},
                           kLinux);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<Exit>(parsed).err;
    const Options& o = std::get<Options>(parsed);
    EXPECT_TRUE(o.untilStopped);
    EXPECT_EQ(o.repeats, std::nullopt);
    EXPECT_EQ(o.delaySpreadMs, 20);
    EXPECT_EQ(o.positionSpreadPx, 5);
    EXPECT_EQ(o.holdMs, 0);
    EXPECT_EQ(o.timeLimitSeconds, 90);
    for (const auto& [duration, seconds] :
         {std::pair{"5m", 300}, std::pair{"1h", 3600}, std::pair{"1s", 1}})
        EXPECT_EQ(std::get<Options>(commandline::parse({"--play", "f", "--for", duration}, kLinux))
                      .timeLimitSeconds,
                  seconds);

    const std::vector<Refused> cases{
        {{"--hold", "5"}, 64, "--hold goes with --play."},
        {{"--for", "1m", "--start"}, 64, "--for goes with --play."},
        {{"--repeats", "forever"}, 64, "--repeats and --from go with --play."},
        {{"--play", "f", "--repeats", "Forever"},
         64,
         "--repeats takes a whole number of 0 or more, not \"Forever\"."},
        {{"--play", "f", "--spread-delay", "-1"},
         64,
         "--spread-delay takes a whole number of 0 or more, not \"-1\"."},
        {{"--play", "f", "--spread-position", "x"},
         64,
         "--spread-position takes a whole number of 0 or more, not \"x\"."},
        {{"--play", "f", "--hold", ""}, 64, "--hold takes a whole number of 0 or more, not \"\"."},
    };
    for (const char* bad : {"90", "0s", "5 m", "1d", "-5m", "m", "99999999999h"})
        EXPECT_EQ(std::get<Exit>(commandline::parse({"--play", "f", "--for", bad}, kLinux)).err,
                  std::string("pressark: --for takes a duration such as 90s, 5m or 1h, not \"") +
                      bad + "\".\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto parsed = commandline::parse(c.args, kLinux);
        ASSERT_TRUE(std::holds_alternative<Exit>(parsed));
        EXPECT_EQ(std::get<Exit>(parsed).code, c.code);
        EXPECT_EQ(std::get<Exit>(parsed).err, "pressark: " + c.err + "\n");
    }
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndEndWithZero) {
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"-?"}, Args{"--play", "f", "-h"}}) {
        SCOPED_TRACE(joined(args));
        const Exit e = std::get<Exit>(commandline::parse(args, kLinux));
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(e.err, "");
        EXPECT_EQ(e.out.rfind("Usage: pressark [options] [FILE]\n", 0), 0u) << e.out;
        for (const char* line :
             {"  --play FILE ", "  --repeats N ", "  --from ROW ", "  --start ", "  --stop ",
              "  --capture ", "  -v, --version ", "  --backend NAME ", "  --spread-delay N",
              "  --spread-position N", "  --hold MS ", "  --for DURATION"})
            EXPECT_NE(e.out.find(line), std::string::npos) << line;
        // Wrapped for an 80-column terminal.
        std::istringstream lines(e.out);
        for (std::string l; std::getline(lines, l);) EXPECT_LE(l.size(), 79u) << l;
    }
    const Exit version = std::get<Exit>(commandline::parse({"-v"}, kLinux));
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "pressark 1.2.3.4\n");
}

TEST(CommandLine, WindowsOffersNoBackendChoice) {
    const Exit help = std::get<Exit>(commandline::parse({"--help"}, kWindows));
    EXPECT_EQ(help.out.find("--backend"), std::string::npos);
    const Exit refused = std::get<Exit>(commandline::parse({"--backend", "x11"}, kWindows));
    EXPECT_EQ(refused.code, 64);
    EXPECT_EQ(refused.err,
              "pressark: unknown option \"--backend\" (pressark --help lists the options).\n");
}

TEST(CommandLine, CommandsForTheRunningPressarkAndWhatTheirDeliverySays) {
    EXPECT_EQ(commandline::commandOf("raise"), view::Command::RestoreWindow);
    EXPECT_EQ(commandline::commandOf("start"), view::Command::StartPlayback);
    EXPECT_EQ(commandline::commandOf("stop"), view::Command::StopPlayback);
    EXPECT_EQ(commandline::commandOf("capture"), view::Command::ToggleCapture);
    EXPECT_EQ(commandline::commandOf("exit"), std::nullopt);
    EXPECT_EQ(commandline::commandOf("start "), std::nullopt);

    using commandline::Sent;
    const Exit delivered = commandline::outcomeOf("start", Sent::Delivered, "on this display");
    EXPECT_EQ(delivered.code, 0);
    EXPECT_EQ(delivered.err, "");
    // None running: what each command needs, and where the program looked.
    const std::vector<std::pair<std::string, std::string>> none{
        {"start",
         "pressark: no Pressark window is open for this user on this display: --start needs its "
         "window open.\n"},
        {"capture",
         "pressark: no Pressark window is open for this user on this display: --capture needs "
         "its window open.\n"},
        {"stop",
         "pressark: no Pressark window or --play run is running for this user on this display: "
         "--stop stops the window's run or a --play run.\n"},
    };
    for (const auto& [command, said] : none) {
        const Exit outcome = commandline::outcomeOf(command, Sent::NoneRunning, "on this display");
        EXPECT_EQ(outcome.code, 1) << command;
        EXPECT_EQ(outcome.err, said) << command;
    }
    EXPECT_EQ(commandline::outcomeOf("stop", Sent::NoneRunning, "in this session").err,
              "pressark: no Pressark window or --play run is running for this user in this "
              "session: --stop stops the window's run or a --play run.\n");
    const Exit failed = commandline::outcomeOf("stop", Sent::Failed, "on this display",
                                               "the running Pressark did not answer");
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.err,
              "pressark: --stop was not delivered: the running Pressark did not answer.\n");
}

// --- the run without a window, on the recording platform; its dialogs print as at a console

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
        run.emplace(platform::Platform{p.mouse, p.runLock, p.screen, p.clock, p.pump, p.hotkeys, p.hook,
                                       dialogs, p.files, p.installation},
                    display);
        return run->prepare(options);
    }
    // The button words of the presses made, in order.
    std::vector<std::string> presses() {
        std::vector<std::string> out;
        for (const auto& line : fake.logOf({"mouse 8002", "mouse 8008"}))
            out.push_back(line.substr(6, 4));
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
    EXPECT_EQ(presses(), (std::vector<std::string>{"8008", "8002", "8008"}));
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
    const auto mouse = fake.logOf({"mouse 8002", "mouse 8004"});
    ASSERT_EQ(mouse.size(), 4u);
    EXPECT_EQ(mouse.back().substr(0, 10), "mouse 8004");

    // One made before the run starts plays nothing.
    fake.clearLog();
    ASSERT_EQ(prepare(playOf(list)), std::nullopt);
    run->stop();
    EXPECT_EQ(run->play(), playback::RunEnd::Stopped);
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
    EXPECT_EQ(fake.logOf({"mouse 8020"}).size(), 17u);  // at 0, 60, ..., 960
    EXPECT_EQ(fake.logOf({"sleep 30"}).size(), 17u);
    EXPECT_NE(printed.find("\r17"), std::string::npos) << "the repeat with no total";

    // --repeats 2 ends until stopped, --hold 10 replaces the file's hold.
    fake.clearLog();
    Options counted = playOf(list, 2);
    counted.holdMs = 10;
    ASSERT_EQ(prepare(counted), std::nullopt);
    EXPECT_EQ(run->play(), playback::RunEnd::Played);
    EXPECT_EQ(fake.logOf({"mouse 8020"}).size(), 2u);
    EXPECT_EQ(fake.logOf({"sleep 10"}).size(), 2u + 6u);

    // Ctrl+C (or a signal) ends a run that would go on for ever, after a release.
    const std::string plain = file("plain.csv", "Number of repeats;1\r\n10;20;Single left click;50\r\n");
    fake.clearLog();
    Options endless = playOf(plain);
    endless.untilStopped = true;
    ASSERT_EQ(prepare(endless), std::nullopt);
    fake.at(fake.now + 10000, [this] { run->stop(); });
    EXPECT_EQ(run->play(), playback::RunEnd::Stopped);
    const auto mouse = fake.logOf({"mouse 8002", "mouse 8004"});
    EXPECT_EQ(mouse.size(), 2u * 167u);  // a press every 60 ms up to 10 s
    EXPECT_EQ(mouse.back().substr(0, 10), "mouse 8004");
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
    EXPECT_EQ(fake.logOf({"mouse 8002"}), std::vector<std::string>{"mouse 8002 32768 0"});
}

}  // namespace
