/*
 * Cuts a client's bytes into lines and steps one connection through them: the first line that is
 * not blank is checked and answered, the second decides whether the accepted word runs. The caller
 * feeds received() and acts on each Step; refusalOf() reads the answer on the client's side.
 */
#include "core/commandline/Conversation.h"

namespace pressark::commandline {

namespace {

bool blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::optional<std::string> takeLine(std::string& buffer) {
    const std::size_t end = buffer.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string_view line(buffer.data(), end);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    // Copied before the erase, since the view points into buffer.
    std::string out(line);
    buffer.erase(0, end + 1);
    return out;
}

ServedCommand::Step ServedCommand::received(std::string_view bytes) {
    Step step;
    if (ended_) return step;
    pending_.append(bytes);
    // One call may bring both lines: "start\ngo\n", if accepted, gives the reply "ok\n" and run
    // "start" in the same Step.
    while (const std::optional<std::string> line = takeLine(pending_)) {
        if (line->empty()) continue;
        if (word_.empty()) {
            const std::string why = check_(*line);
            if (!why.empty()) {
                step.reply += "no " + why + "\n";
                step.end = ended_ = true;
                return step;
            }
            word_ = *line;
            step.reply += std::string(kOk) + "\n";
            continue;
        }
        // Anything but the go-ahead ends the conversation with nothing run.
        if (*line == kGo) step.run = word_;
        step.end = ended_ = true;
        return step;
    }
    // Only the unfinished rest is measured here: 256 bytes may wait for their line end, 257 end
    // the conversation.
    if (pending_.size() > kMaxLine) step.end = ended_ = true;
    return step;
}

std::optional<std::string> refusalOf(const std::string& answer) {
    if (answer == kOk) return std::nullopt;
    if (answer.rfind("no ", 0) == 0) return answer.substr(3);
    return "it gave an answer this program does not know (\"" + answer.substr(0, 40) + "\")";
}

}  // namespace pressark::commandline
