#include "platform/posix/DisplayRunLock.h"

namespace pressark::platform::posix {

namespace {

// What a run refused for another's says: the window's box, and a run without a window.
const char* const kAnotherRun =
    "Another Pressark run is playing on this display; pressark --stop stops it.";
const char* const kAnotherRunWithoutWindow =
    "another Pressark run is playing on this display; pressark --stop stops it.";

}  // namespace

std::string DisplayRunLock::tryLock() {
    if (takes_ > 0) {
        ++takes_;
        return {};
    }
    const bool listen = loop_ != nullptr;
    std::string why;
    const Claim::Result claimed = claim_.take(listen, &why);
    if (claimed == Claim::Result::Held) return listen ? kAnotherRunWithoutWindow : kAnotherRun;
    ++takes_;
    // With no safe place for the lock, runs are not kept apart: this one plays all the same.
    if (!listen) return {};
    if (claimed == Claim::Result::Failed) warn_("pressark --stop will not reach this run: " + why);
    if (claim_.socket() >= 0)
        stops_ = std::make_unique<CommandListener>(
            *loop_, claim_.socket(),
            [](const std::string& word) -> std::string {
                return word == commandline::kStop ? "" : "a run without a window takes only --stop";
            },
            [this](const std::string&) { onStop_(); });
    return {};
}

void DisplayRunLock::unlock() {
    if (takes_ == 0 || --takes_ > 0) return;
    stops_.reset();
    claim_.release();
}

}  // namespace pressark::platform::posix
