#pragma once
// How the program ends when a start asks for nothing more (--help, --version, a mistake, a
// command for the running Pressark): its exit code and what it prints. The exit codes of both
// programs are given in the manual page.

#include <string>
#include <string_view>

namespace pressark::commandline {

// The program ends at once with code, having printed out on standard output and err on
// standard error.
struct Exit {
    int code = 0;
    std::string out;
    std::string err;
};

// 0: the window was closed, --play played the whole list, a command was delivered. A
// signal's: exitCodeOfSignal.
inline constexpr int kExitFailure = 1;      // no Pressark running, not delivered, cannot click
inline constexpr int kExitInvalidList = 2;  // --play: the file is not a valid click list
inline constexpr int kExitStopped = 3;      // --play: the stop hotkey ended the run early
inline constexpr int kExitUsage = 64;       // the command line is wrong (sysexits' EX_USAGE)

// The exit code of a run ended by a signal (or a console's stop key standing for one): 128 and
// its number, as shells report a program a signal ended.
constexpr int exitCodeOfSignal(int number) {
    return 128 + number;
}

// The program's name, as its messages begin.
inline constexpr const char* kProgram = "pressark";

// A message of the program on standard error: "pressark: text" and a line end.
inline std::string errorLine(std::string_view text) {
    return std::string(kProgram) + ": " + std::string(text) + "\n";
}

}  // namespace pressark::commandline
