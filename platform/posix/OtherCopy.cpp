#include "platform/posix/OtherCopy.h"

#include "core/commandline/Conversation.h"
#include "platform/posix/ControlSocket.h"

namespace pressark::platform::posix {

namespace {

// A copy that listens answers within a pump of its loop, a run's 10 ms slice.
constexpr int kStopWaitMs = 500;

}  // namespace

OtherCopy::OtherCopy(EventLoop& loop, Kind other)
    : other_(other), timer_(loop.timer(false, [this] {
          const auto retry = retry_;  // the retry may replace itself
          if (retry) retry();
      })) {}

std::string OtherCopy::path() const {
    return other_ == Kind::Window ? socketPath() : runSocketPath();
}

bool OtherCopy::running() {
    return listening(path());
}

void OtherCopy::stopRuns() {
    sendTo(path(), commandline::kStop, nowMs() + kStopWaitMs);
}

void OtherCopy::retryEvery(int ms, std::function<void()> retry) {
    retry_ = std::move(retry);
    timer_->start(ms);
}

}  // namespace pressark::platform::posix
