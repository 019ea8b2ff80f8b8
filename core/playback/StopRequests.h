#pragma once
// What ends a run or a load before its end: a stop request (the stop hotkey, pressark --stop,
// a signal) or the window's closing.

#include <functional>
#include <utility>

namespace pressark::playback {

class StopRequests {
  public:
    void request() {
        requested_ = true;
        ++count_;
        if (duringQuestion_) duringQuestion_();
    }
    // A new run starts with no request.
    void clear() { requested_ = false; }
    bool requested() const { return requested_; }
    // Every request counts, so that a load ends at one made during it.
    int count() const { return count_; }

    // A closed window ends every run at its next check; showing it again lets runs play.
    void setWindowClosed(bool closed) {
        windowClosed_ = closed;
        if (closed && duringQuestion_) duringQuestion_();
    }
    bool windowClosed() const { return windowClosed_; }

    // While the desktop asks the user whether a run may use the pointer, a request or a close
    // withdraws the question too: withdraw runs at each. Returns what was set before.
    std::function<void()> setDuringQuestion(std::function<void()> withdraw) {
        return std::exchange(duringQuestion_, std::move(withdraw));
    }

  private:
    bool requested_ = false;
    int count_ = 0;
    bool windowClosed_ = false;
    std::function<void()> duringQuestion_;
};

}  // namespace pressark::playback
