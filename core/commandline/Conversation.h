#pragma once
// How a start talks to the Pressark already running, the same on every system: the command
// words, and what the program says about their delivery. The client sends its command word as
// a line; the running program answers "ok", or "no" and why; the
// client, if it still waits for the answer, says "go", and only then does the command run. A
// client that gave up before the answer closes instead, so a command reported as not
// delivered is never done later.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/commandline/Exit.h"
#include "core/view/Command.h"

namespace pressark::commandline {

// The commands a running Pressark takes from another start, one word a line.
inline constexpr const char* kRaise = "raise";
inline constexpr const char* kStart = "start";
inline constexpr const char* kStop = "stop";
inline constexpr const char* kCapture = "capture";

// The command a word stands for; nothing for a word the program does not know.
std::optional<view::Command> commandOf(std::string_view word);

inline constexpr const char* kGo = "go";
inline constexpr const char* kOk = "ok";
// No line of the conversation is longer; a client that sends more is dropped.
inline constexpr std::size_t kMaxLine = 256;
// Nor does a client send more than this in all (a command line and its go): blank lines count,
// so a client that only sends line ends is dropped too.
inline constexpr std::size_t kMaxConversation = 2 * kMaxLine;

// The next whole line of buffer, taken out of it without its line end and the blanks around
// it; nothing while the line is not complete.
std::optional<std::string> takeLine(std::string& buffer);

// The running program's side of one connection.
class ServedCommand {
  public:
    // Why the running program does not take the word (a sentence that goes on); empty when
    // it does.
    using Check = std::function<std::string(const std::string& word)>;

    struct Step {
        std::string reply;               // for the client, now
        std::optional<std::string> run;  // the command to run now: its client said go
        bool end = false;                // the conversation is over: close the connection
    };

    explicit ServedCommand(Check check) : check_(std::move(check)) {}

    // Bytes as the client sent them, in whatever pieces.
    Step received(std::string_view bytes);

  private:
    Check check_;
    std::string pending_;  // what came of a line not ended yet
    std::string word_;     // the command answered "ok", waiting for its go
    std::size_t received_ = 0;
    bool ended_ = false;
};

// The client's reading of the running program's answer line: nothing when it takes the
// command; otherwise why not.
std::optional<std::string> refusalOf(const std::string& answer);

// How a command for the running Pressark went.
enum class Sent { Delivered, NoneRunning, Failed };
// A stop is for whichever plays, the window's run or a run without a window (pressark --play):
// it is sent to the run's listener, then to the window's (sendTo sends it to one of them).
// Delivered when either took it, NoneRunning when neither runs; otherwise Failed, with the
// window's reason when sending to it failed, else the run's.
Sent sendStop(const std::function<Sent(bool toWindow, std::string* why)>& sendTo, std::string* why);
// The exit code for it and what is said on standard error. where: the reach of the running
// Pressark, for a sentence ("on this display" on Linux, "in this session" on Windows); why:
// the reason of a failure.
Exit outcomeOf(std::string_view command, Sent sent, std::string_view where,
               std::string_view why = {});

}  // namespace pressark::commandline
