#include "core/commandline/Conversation.h"

namespace pressark::commandline {

namespace {

bool blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::optional<view::Command> commandOf(std::string_view word) {
    if (word == kRaise) return view::Command::RestoreWindow;
    if (word == kStart) return view::Command::StartPlayback;
    if (word == kStop) return view::Command::StopPlayback;
    if (word == kCapture) return view::Command::ToggleCapture;
    return std::nullopt;
}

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
    received_ += bytes.size();
    if (received_ > kMaxConversation) {
        step.end = ended_ = true;
        return step;
    }
    pending_.append(bytes);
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
    if (pending_.size() > kMaxLine) step.end = ended_ = true;
    return step;
}

std::optional<std::string> refusalOf(const std::string& answer) {
    if (answer == kOk) return std::nullopt;
    if (answer.rfind("no ", 0) == 0) return answer.substr(3);
    return "it gave an answer this program does not know (\"" + answer.substr(0, 40) + "\")";
}

Sent sendStop(const std::function<Sent(bool toWindow, std::string* why)>& sendTo,
              std::string* why) {
    std::string whyWindow, whyRun;
    const Sent toRun = sendTo(false, &whyRun);
    const Sent toWindow = sendTo(true, &whyWindow);
    if (toRun == Sent::Delivered || toWindow == Sent::Delivered) return Sent::Delivered;
    if (toRun == Sent::NoneRunning && toWindow == Sent::NoneRunning) return Sent::NoneRunning;
    if (why) *why = toWindow == Sent::Failed ? whyWindow : whyRun;
    return Sent::Failed;
}

Exit outcomeOf(std::string_view command, Sent sent, std::string_view where, std::string_view why) {
    const std::string option = "--" + std::string(command);
    const std::string forThisUser = " for this user " + std::string(where) + ": ";
    switch (sent) {
        case Sent::Delivered:
            return {};
        case Sent::NoneRunning:
            // A stop reaches a run without a window too; the other commands only the window.
            if (command == kStop)
                return {kExitFailure,
                        {},
                        errorLine("no Pressark window or --play run is running" + forThisUser +
                                  option + " stops the window's run or a --play run.")};
            return {kExitFailure,
                    {},
                    errorLine("no Pressark window is open" + forThisUser + option +
                              " needs its window open.")};
        case Sent::Failed:
            break;
    }
    return {kExitFailure, {}, errorLine(option + " was not delivered: " + std::string(why) + ".")};
}

}  // namespace pressark::commandline
