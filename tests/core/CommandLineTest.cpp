// The command line both programs read.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/commandline/CommandLine.h"

using namespace pressark;
using commandline::Exit;
using commandline::Options;

namespace {

using Args = std::vector<std::string>;
const commandline::Flavour kLinux{"1.2.3.4", true, true, false};
const commandline::Flavour kWindows{"1.2.3.4", false, false, true};

// The brackets keep empty arguments and blanks visible in the trace of a failed case.
std::string joined(const Args& args) {
    std::string out;
    for (const auto& a : args) out += "[" + a + "]";
    return out;
}

// The options expected from one set of arguments, for command lines that are accepted.
struct Understood {
    Args args;
    // The command for a Pressark that is already running, without its dashes; empty when none was
    // given.
    std::string remote;
    std::optional<std::string> playFile;
    // Optional, because 0 is a value of its own: --repeats=0 must not look like a missing
    // --repeats.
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
        // Qt reads the same arguments when the window starts: its options, and their values,
        // are left to it.
        {{"-style", "fusion"}, "", none, none, none, "", none},
        {{"-platform", "xcb", "a.csv"}, "", none, none, none, "", "a.csv"},
        {{"-style=windows", "-reverse", "--platform", "wayland", "--play", "f"},
         "",
         "f",
         none,
         none,
         "",
         none},
        {{"--start", "-platformtheme", "gtk3"}, "start", none, none, none, "", none},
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

// Arguments that end the program at once, with the exit code and the message expected.
struct Refused {
    Args args;
    int code;
    std::string err;  // without the program's "pressark: " and the line end
};

// Every mistake of the command line has the usage code, apart from the codes of a run that
// failed (1), a bad list (2) and a stopped run (3).
TEST(CommandLine, MistakesEndWithTheUsageCodeAndOneLineOnStandardError) {
    // The ending shared by the messages about unknown options and unexpected arguments; the other
    // messages already say what to give.
    const std::string seeHelp = " (pressark --help lists the options).";
    // A missing value and an empty one are told apart: "--play" at the end lacks its value, while
    // "--play" with "" has a value that names no file. An unknown option before --help is still
    // reported, so help does not hide an earlier mistake.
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
        // This has to stop the test, as the std::get below would throw if the arguments had been
        // accepted.
        ASSERT_TRUE(std::holds_alternative<Exit>(parsed));
        const Exit& e = std::get<Exit>(parsed);
        EXPECT_EQ(e.code, c.code);
        // The prefix and the line end left out of the table are added back here, so the whole
        // output is compared.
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
         {std::pair{"5m", 300}, std::pair{"1h", 3600}, std::pair{"1s", 1}, std::pair{"0.5m", 30},
          std::pair{"1.25h", 4500}})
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
        {{"--play", "f", "--for", "99999999999h"},
         64,
         "--for takes at most 10 years (87840h), not \"99999999999h\"."},
        {{"--play", "f", "--for", "0.5s"}, 64, "--for takes whole seconds, not \"0.5s\"."},
    };
    for (const char* bad : {"90", "0s", "5 m", "1d", "-5m", "m", "5m ", "3S", ".5m"})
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
    for (const char* asked : {"-v", "-V", "--version"}) {
        const auto parsed = commandline::parse({asked}, kLinux);
        ASSERT_TRUE(std::holds_alternative<Exit>(parsed)) << asked;
        EXPECT_EQ(std::get<Exit>(parsed).code, 0) << asked;
        EXPECT_EQ(std::get<Exit>(parsed).out, "pressark 1.2.3.4\n") << asked;
    }
}

// Windows programs take "/?" for their help; elsewhere it is a file's name like any other.
TEST(CommandLine, SlashQuestionMarkIsTheHelpOnWindows) {
    const auto windows = commandline::parse({"/?"}, kWindows);
    ASSERT_TRUE(std::holds_alternative<Exit>(windows));
    EXPECT_EQ(std::get<Exit>(windows).code, 0);
    EXPECT_EQ(std::get<Exit>(windows).out.rfind("Usage: pressark [options] [FILE]\n", 0), 0u);
    const auto onLinux = commandline::parse({"/?"}, kLinux);
    ASSERT_TRUE(std::holds_alternative<Options>(onLinux));
    EXPECT_EQ(std::get<Options>(onLinux).openFile, "/?");
}

// Qt's options are left to Qt (see the first table) only by their own names, and only on
// Linux.
TEST(CommandLine, OnlyQtsOwnOptionsAreLeftToQt) {
    // Not Qt's, and not on Windows, which has no Qt.
    EXPECT_EQ(std::get<Exit>(commandline::parse({"-stylish"}, kLinux)).code, 64);
    EXPECT_EQ(std::get<Exit>(commandline::parse({"-reverse=1"}, kLinux)).code, 64);
    EXPECT_EQ(std::get<Exit>(commandline::parse({"-style", "fusion"}, kWindows)).err,
              "pressark: unknown option \"-style\" (pressark --help lists the options).\n");
}

TEST(CommandLine, WindowsOffersNoBackendChoice) {
    const Exit help = std::get<Exit>(commandline::parse({"--help"}, kWindows));
    EXPECT_EQ(help.out.find("--backend"), std::string::npos);
    // Even a name that is valid on Linux is refused, and as an unknown option: the message must
    // not list backends that cannot be chosen here.
    const Exit refused = std::get<Exit>(commandline::parse({"--backend", "x11"}, kWindows));
    EXPECT_EQ(refused.code, 64);
    EXPECT_EQ(refused.err,
              "pressark: unknown option \"--backend\" (pressark --help lists the options).\n");
}

}  // namespace
