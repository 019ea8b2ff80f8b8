#pragma once
// The program's command line, one for every system: what a start asks for, or what to print
// and which exit code to end with when it asks for nothing more (--help, --version, a
// mistake). Also the words a start sends to the Pressark already running, and what the
// program says about their delivery. The texts are the program's own, printed as they are.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/view/Command.h"

namespace pressark::commandline {

// The commands a running Pressark takes from another start, one word a line.
inline constexpr const char* kRaise = "raise";
inline constexpr const char* kStart = "start";
inline constexpr const char* kStop = "stop";
inline constexpr const char* kCapture = "capture";

// The command a word stands for; nothing for a word the program does not know.
std::optional<view::Command> commandOf(std::string_view word);

// What the system adds to the options every system has.
struct Flavour {
    std::string version;         // what --version prints after the program's name
    bool backendOption = false;  // --backend x11|wayland|portal|kde: Linux, which has several routes
};

struct Options {
    std::string remote;   // kStart, kStop or kCapture: a command for the running Pressark
    std::string backend;  // "x11", "wayland", "portal", "kde", or empty: the session decides
    std::optional<std::string> playFile;
    std::optional<std::string> openFile;  // a file for the window to load, as Load from file
    std::optional<std::int32_t> repeats;
    std::optional<std::int32_t> from;  // 1-based row
    // The run settings the file holds, given on the command line instead.
    bool untilStopped = false;  // --repeats forever
    std::optional<std::int32_t> delaySpreadMs, positionSpreadPx, holdMs;
    std::optional<std::int64_t> timeLimitSeconds;
};

// The program ends at once with code, having printed out on standard output and err on
// standard error.
struct Exit {
    int code = 0;
    std::string out;
    std::string err;
};

// The exit codes of both programs, each given in the manual page. 0: the window was closed,
// --play played the whole list, a command was delivered. A signal's: exitCodeOfSignal.
inline constexpr int kExitFailure = 1;      // no Pressark running, not delivered, cannot click
inline constexpr int kExitInvalidList = 2;  // --play: the file is not a valid click list
inline constexpr int kExitStopped = 3;      // --play: the stop hotkey ended the run early
inline constexpr int kExitUsage = 64;       // the command line is wrong (sysexits' EX_USAGE)

// Reads the arguments that follow the program's name. One argument that is not an option is
// a file for the window to open (a file dropped on the program, a desktop entry's %f).
std::variant<Options, Exit> parse(const std::vector<std::string>& arguments,
                                  const Flavour& flavour);

// A message of the program on standard error: "pressark: text" and a line end.
std::string errorLine(std::string_view text);

// How a command for the running Pressark went.
enum class Sent { Delivered, NoneRunning, Failed };
// The exit code for it and what is said on standard error. where: the reach of the running
// Pressark, for a sentence ("on this display" on Linux, "in this session" on Windows); why:
// the reason of a failure.
Exit outcomeOf(std::string_view command, Sent sent, std::string_view where,
               std::string_view why = {});

// The exit code of a run ended by a signal (or a console's stop key standing for one): 128 and
// its number, as shells report a program a signal ended.
constexpr int exitCodeOfSignal(int number) {
    return 128 + number;
}

}  // namespace pressark::commandline
