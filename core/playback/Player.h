#pragma once
// The playback run: plays the click list against the real pointer. It pumps messages before
// each click and after each 10 ms slice of a delay or of a hold, so every other command, a stop
// request and even another run (not while a button is down) happen inside it. The window shows each
// played row while its button is held down, so that painting costs no time between clicks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/clicklist/ClickList.h"
#include "core/clicklist/RunSettings.h"
#include "core/platform/Platform.h"
#include "core/playback/StopRequests.h"
#include "core/view/View.h"

namespace pressark::playback {

// What one run is asked to do.
struct PlaybackRequest {
    std::int32_t repeats = 1;  // 0 or less plays nothing
    int fromRow = 0;           // the first repeat starts here; outside the list: at row 0
    bool minimizeFirst = false;
    // Until stopped, spread, hold, time limit: as the list's file or the window give them.
    clicklist::RunSettings settings;
};

// How a run ended.
enum class RunEnd {
    NotStarted,  // too deep, or this system cannot do what the list asks (checked again at
                 // each entry at the pointer, so such a run may end this way part of the way)
    Played,      // through its repeats, or its list ran out
    Stopped,     // a stop request
    TimeLimit,   // its time limit
    Closed,      // the window closed
    Lost,        // the desktop took the input away (it said why)
};

// Whether some entry of the list clicks at the pointer.
bool hasEntriesAtPointer(const clicklist::ClickList& list);
// Why this system cannot play the list, in a sentence for the user; empty when it can. A run
// checks it before it starts, and so does pressark --play before it reads anything else. A
// list the system cannot play whole is refused before the desktop is asked for the pointer;
// a stop or a close while the desktop asks withdraws the question (stops).
std::string unplayableReason(platform::MouseOutput& mouse, const clicklist::ClickList& list,
                             StopRequests& stops);

class Player {
  public:
    // Runs deeper than this (a held-down start hotkey repeats) are not started, nor is one
    // asked for while a run holds a button down.
    static constexpr int kMaxNestedRuns = 8;

    Player(platform::Platform platform, clicklist::ClickList& list, view::RunDisplay& display,
           StopRequests& stops);

    // Returns when the run has ended: played through, stopped, out of time, or the window
    // closed.
    RunEnd play(const PlaybackRequest& request);

    // Where each run's spread draws start: a fresh seed from the system by default; tests give
    // fixed ones.
    void setSeeds(std::function<std::uint64_t()> seeds) { seeds_ = std::move(seeds); }

  private:
    enum class Step { Next, EndRepeat, EndRun };
    class Run;

    platform::Platform platform_;
    clicklist::ClickList& list_;
    view::RunDisplay& display_;
    StopRequests& stops_;
    int depth_ = 0;            // runs on the call stack, nested through the pumps
    bool buttonDown_ = false;  // a run's hold pumps: a start then is ignored
    std::function<std::uint64_t()> seeds_;
};

}  // namespace pressark::playback
