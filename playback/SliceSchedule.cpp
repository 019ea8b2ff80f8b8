/*
 * Carries one deadline, due_, between calls: hold advances it by the nominal length, waitSlice by
 * one slice, and sleeping up to it absorbs earlier lateness.
 */
#include "SliceSchedule.h"

namespace playback {

namespace {
constexpr std::int64_t kSliceMicros = SliceSchedule::kSliceMs * 1000;
}

SliceSchedule::SliceSchedule(platform::Clock& clock)
    : clock_(clock), due_(clock.monotonicMicros()) {}

void SliceSchedule::hold(int ms) {
    clock_.sleep(ms);
    due_ += static_cast<std::int64_t>(ms) * 1000;
}

void SliceSchedule::waitSlice() {
    due_ += kSliceMicros;
    const std::int64_t now = clock_.monotonicMicros();
    // With due_ advanced to 60,000 and now at 73,000, the deadline becomes 83,000.
    if (due_ <= now) due_ = now + kSliceMicros;
    clock_.sleepUntil(due_);
}

}  // namespace playback
