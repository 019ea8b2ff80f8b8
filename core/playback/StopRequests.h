#pragma once
// What ends a run or a load before its end: a stop request (the stop hotkey, pressark --stop,
// a signal) or the window's closing.

namespace pressark::playback {

class StopRequests {
  public:
    void request() {
        requested_ = true;
        ++count_;
    }
    // A new run starts with no request.
    void clear() { requested_ = false; }
    bool requested() const { return requested_; }
    // Every request counts, so that a load ends at one made during it.
    int count() const { return count_; }

    // A closed window ends every run at its next check; showing it again lets runs play.
    void setWindowClosed(bool closed) { windowClosed_ = closed; }
    bool windowClosed() const { return windowClosed_; }

  private:
    bool requested_ = false;
    int count_ = 0;
    bool windowClosed_ = false;
};

}  // namespace pressark::playback
