// The conversation between a start and the Pressark already running: whole lines, an answer
// before anything runs, and the client's go-ahead before it does.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/commandline/Conversation.h"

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
