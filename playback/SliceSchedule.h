#pragma once
// The nominal timeline of a playback run: each entry starts when the previous entry's hold
// and delay slices are over, and each 10 ms slice of a delay ends at its deadline on the
// monotonic clock rather than 10 ms after whatever the pump before it took. So the time the
// pumps, the presses and the oversleeping of the holds take is made up within the next slice,
// and a long list does not drift.

#include <cstdint>

#include "Platform.h"

namespace playback {

class SliceSchedule {
public:
    static constexpr int kSliceMs = 10;

    // The schedule starts now.
    explicit SliceSchedule(platform::Clock& clock);

    // A hold of ms milliseconds, slept as it is, counts on the schedule at its nominal length.
    void hold(int ms);

    // Sleeps until the end of the next slice. When that deadline has already passed (a pump
    // ran a modal box or a nested run, or the machine stalled), the schedule starts afresh
    // with a whole slice from now: a late run never catches up in a burst of clicks, and the
    // rest of a delay interrupted by a nested run is still waited in full.
    void waitSlice();

private:
    platform::Clock& clock_;
    std::int64_t due_;  // microseconds on the monotonic clock
};

}  // namespace playback
