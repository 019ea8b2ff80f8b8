#pragma once
// The program's command line, one for every system: what a start asks for, or what to print
// and which exit code to end with when it asks for nothing more (--help, --version, a
// mistake). The texts are the program's own, printed as they are. The words a start sends to
// the Pressark already running are in Conversation.h, the run of --play in WindowlessRun.h.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/commandline/Conversation.h"
#include "core/commandline/Exit.h"

namespace pressark::commandline {

// What the system adds to the options every system has.
struct Flavour {
    std::string version;  // what --version prints after the program's name
    bool backendOption =
        false;  // --backend x11|wayland|portal|kde: Linux, which has several routes
    // Qt's own options (-style X, -platform X, -reverse...): taken and left where they are,
    // for the application object, which reads the same arguments, to take in its turn.
    bool qtOptions = false;
    bool slashHelp = false;  // "/?" asks for the help, as Windows programs take it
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

// Reads the arguments that follow the program's name. One argument that is not an option is
// a file for the window to open (a file dropped on the program, a desktop entry's %f).
std::variant<Options, Exit> parse(const std::vector<std::string>& arguments,
                                  const Flavour& flavour);

}  // namespace pressark::commandline
