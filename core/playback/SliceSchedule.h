#pragma once
// The nominal timeline of a playback run: each entry starts when the previous entry's hold
// and delay slices are over, and each 10 ms slice of a delay ends at its deadline on the
// monotonic clock rather than 10 ms after whatever the pump before it took. So the time the
// pumps, the presses and the oversleeping of the holds take is made up within the next slice,
// and a long list does not drift. Where the platform's pumps are slow, the slices end a lead
// ahead of their deadlines, so the pumps and the next entry's display are done by the time
// its press is due, and the press waits for that time (waitForPress). Holds are waited in
// slices too, each ending at its deadline from the press, so a stop during a long hold lets
// the button up within a slice.

#include <cstdint>
#include <functional>

#include "core/platform/Platform.h"

namespace pressark::playback {

class SliceSchedule {
  public:
    static constexpr int kSliceMs = 10;
    // Beyond this the schedule gives up on a lost stretch of time rather than catching up.
    static constexpr int kStallMs = 2 * kSliceMs;

    // The schedule starts now; slices end leadMicros ahead of their deadlines.
    explicit SliceSchedule(platform::Clock& clock, std::int64_t leadMicros = 0);

    // The schedule's time starts at the run's first press, at `pressed` on the monotonic
    // clock: what came before it (a first pump or move that takes long) shortens no period.
    void startAt(std::int64_t pressed);

    // A hold of ms milliseconds from `since` (a press, or the release before a double click's
    // second press), waited in slices that end at their deadlines from it. Each slice that
    // ends more than the lead before the hold does is followed by `between`, which pumps and says
    // whether the run must end; the last part is slept to the hold's end, so the button comes
    // up on time whatever the pumps took. A 10 ms hold has no slice before its end. It counts
    // on the schedule at its nominal length. False when `between` ended it early.
    bool hold(int ms, std::int64_t since, const std::function<bool()>& between = {});

    // One pump. A pump longer than a stall ran something of its own (a nested run, a modal
    // box): the schedule pauses for it, so the rest of a delay is still waited in full.
    void pump(platform::MessagePump& pump);

    // Sleeps until the end of the next slice, of ms milliseconds (a drawn delay ends in a
    // shorter one). A run that fell more than a stall behind otherwise (the system did not let
    // it run) takes the next slice whole from now and keeps to the schedule from there, rather
    // than catching up in a burst.
    void waitSlice(int ms = kSliceMs);

    // Before a press: true once its time has come (at once when there is no lead); false
    // when a message came first, which the caller pumps, and checks for a stop, before it
    // asks again.
    bool waitForPress(platform::MessagePump& pump);

  private:
    platform::Clock& clock_;
    const std::int64_t lead_;
    std::int64_t due_;  // microseconds on the monotonic clock
};

}  // namespace pressark::playback
