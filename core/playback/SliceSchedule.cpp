#include "core/playback/SliceSchedule.h"

namespace pressark::playback {

namespace {
constexpr std::int64_t kSliceMicros = SliceSchedule::kSliceMs * 1000;
constexpr std::int64_t kStallMicros = SliceSchedule::kStallMs * 1000;
}  // namespace

SliceSchedule::SliceSchedule(platform::Clock& clock, std::int64_t leadMicros)
    : clock_(clock), lead_(leadMicros), due_(clock.monotonicMicros()) {}

void SliceSchedule::startAt(std::int64_t pressed) {
    due_ = pressed;
}

bool SliceSchedule::hold(int ms, std::int64_t since, const std::function<bool()>& between) {
    const std::int64_t end = since + static_cast<std::int64_t>(ms) * 1000;
    due_ += static_cast<std::int64_t>(ms) * 1000;
    if (between) {
        for (std::int64_t slice = since + kSliceMicros; slice + lead_ < end;) {
            clock_.sleepUntil(slice);
            if (between()) return false;
            // A pump that ran long (a modal box) skips the slices it covered rather than
            // pumping for each of them at once.
            const std::int64_t now = clock_.monotonicMicros();
            slice = now < slice + kSliceMicros ? slice + kSliceMicros
                                               : now - (now - since) % kSliceMicros + kSliceMicros;
        }
    }
    clock_.sleepUntil(end);
    return true;
}

void SliceSchedule::pump(platform::MessagePump& pump) {
    const std::int64_t start = clock_.monotonicMicros();
    pump.processMessages();
    const std::int64_t took = clock_.monotonicMicros() - start;
    // A 5 ms pump leaves due_ alone and shortens the next sleep; a 50 ms one moves it 50 ms later.
    if (took > kStallMicros) due_ += took;
}

void SliceSchedule::waitSlice(int ms) {
    const std::int64_t slice = static_cast<std::int64_t>(ms) * 1000;
    due_ += slice;
    const std::int64_t now = clock_.monotonicMicros();
    // If the run is still 25 ms past the new deadline, a 10 ms slice restarts at now + 10 ms.
    if (now - due_ > kStallMicros) due_ = now + slice;
    clock_.sleepUntil(due_ - lead_);
}

bool SliceSchedule::waitForPress(platform::MessagePump& pump) {
    if (clock_.monotonicMicros() >= due_) return true;
    if (lead_ == 0) {
        clock_.sleepUntil(due_);
        return true;
    }
    return !pump.waitForMessage(due_);
}

}  // namespace pressark::playback
