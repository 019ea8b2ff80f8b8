// The conversation between a start and the Pressark already running: the command words, whole
// lines, an answer before anything runs, the client's go-ahead before it does, and what the
// client says of the delivery.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/commandline/Conversation.h"

using namespace pressark;
using commandline::Exit;
using pressark::commandline::refusalOf;
using pressark::commandline::ServedCommand;

namespace {

struct Case {
    const char* name;
    std::vector<std::string> pieces;  // as the client's writes arrived
    std::string replies;              // all the running program sent back
    std::vector<std::string> runs;    // the commands run, in order
    bool ended;
};

TEST(ServedCommand, RunsAWholeCommandOnlyOnItsGoAhead) {
    const std::vector<Case> cases{
        {"answered, then run", {"start\n", "go\n"}, "ok\n", {"start"}, true},
        {"a line in pieces", {"sta", "rt\n", "g", "o\n"}, "ok\n", {"start"}, true},
        {"all in one write", {"stop\ngo\n"}, "ok\n", {"stop"}, true},
        {"blanks and CR LF", {"\n  stop \r\n", "go\r\n"}, "ok\n", {"stop"}, true},
        // The client gave up before the answer: it closes instead of saying go.
        {"no go-ahead", {"start\n"}, "ok\n", {}, false},
        {"something else than go", {"start\n", "start\n"}, "ok\n", {}, true},
        {"a word refused", {"bogus\n", "go\n"}, "no it does not know \"bogus\"\n", {}, true},
        {"nothing after the end",
         {"start\n", "go\n", "capture\n", "go\n"},
         "ok\n",
         {"start"},
         true},
        {"a line without end", {std::string(300, 'x')}, "", {}, true},
        // Blank lines are no line of their own, but they count against the client.
        {"line ends alone", {std::string(300, '\n'), std::string(300, '\n')}, "", {}, true},
        {"line ends after the answer",
         {"start\n", std::string(600, '\n'), "go\n"},
         "ok\n",
         {},
         true},
    };
    for (const Case& c : cases) {
        ServedCommand served([](const std::string& word) -> std::string {
            if (word == "start" || word == "stop") return {};
            return "it does not know \"" + word + "\"";
        });
        std::string replies;
        std::vector<std::string> runs;
        bool ended = false;
        for (const std::string& piece : c.pieces) {
            const ServedCommand::Step step = served.received(piece);
            replies += step.reply;
            if (step.run) runs.push_back(*step.run);
            ended = ended || step.end;
        }
        EXPECT_EQ(replies, c.replies) << c.name;
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(ended, c.ended) << c.name;
    }
}

TEST(ServedCommand, TheClientReadsTheAnswer) {
    EXPECT_EQ(refusalOf("ok"), std::nullopt);
    EXPECT_EQ(refusalOf("no it is still starting"), "it is still starting");
    EXPECT_EQ(refusalOf("ok\x01"), "it gave an answer this program does not know (\"ok\x01\")");
}

}  // namespace

TEST(RemoteCommand, CommandsForTheRunningPressarkAndWhatTheirDeliverySays) {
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

TEST(RemoteCommand, AStopGoesToTheRunThenTheWindowAndCountsForWhicheverPlays) {
    using commandline::Sent;
    constexpr Sent D = Sent::Delivered, N = Sent::NoneRunning, F = Sent::Failed;
    const struct {
        Sent toRun, toWindow, sent;
        const char* why;
    } cases[] = {
        {D, N, D, ""}, {N, D, D, ""},    {D, F, D, ""},       {F, D, D, ""},
        {N, N, N, ""}, {F, N, F, "run"}, {N, F, F, "window"}, {F, F, F, "window"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        std::string why;
        const Sent sent = commandline::sendStop(
            [&](bool toWindow, std::string* whyNot) {
                const char* listener = toWindow ? "window" : "run";
                asked.push_back(listener);
                const Sent result = toWindow ? c.toWindow : c.toRun;
                if (result == F) *whyNot = listener;
                return result;
            },
            &why);
        const std::string name =
            "run " + std::to_string(int(c.toRun)) + ", window " + std::to_string(int(c.toWindow));
        EXPECT_EQ(asked, (std::vector<std::string>{"run", "window"})) << name;
        EXPECT_EQ(sent, c.sent) << name;
        EXPECT_EQ(why, c.why) << name;
    }
}
