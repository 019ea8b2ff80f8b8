#pragma once
// The playback run: plays the click list against the real pointer. It pumps messages before
// each click and after each 10 ms slice of a delay, so every other command, a stop request and
// even another run happen inside it. The window shows each played row while its button is
// held down, so that painting costs no time between clicks.

#include <cstdint>

#include "core/clicklist/ClickList.h"
#include "core/platform/Platform.h"
#include "core/playback/StopRequests.h"
#include "core/view/View.h"

namespace pressark::playback {

// What one run is asked to do.
struct PlaybackRequest {
    std::int32_t repeats = 1;  // 0 or less plays nothing
    int fromRow = 0;           // the first repeat starts here; outside the list: at row 0
    bool minimizeFirst = false;
};

class Player {
  public:
    // Runs deeper than this (a held-down start hotkey repeats) are not started.
    static constexpr int kMaxNestedRuns = 8;

    Player(platform::Platform platform, clicklist::ClickList& list, view::RunDisplay& display,
           StopRequests& stops);

    // Returns when the run has ended: true when it played through, false when a stop or the
    // window's closing ended it first (or it could not start).
    bool play(const PlaybackRequest& request);

  private:
    enum class Step { Next, EndRepeat, EndRun };
    class Run;

    platform::Platform platform_;
    clicklist::ClickList& list_;
    view::RunDisplay& display_;
    StopRequests& stops_;
    int depth_ = 0;  // runs on the call stack, nested through the pumps
};

}  // namespace pressark::playback
