#pragma once
// The monotonic clock both Linux backends time a run with: X.Org and the Wayland compositors
// stamp their input events with it too.

#include "core/platform/Platform.h"

namespace pressark::platform::posix {

class MonotonicClock : public Clock {
  public:
    // The default timer slack lets every wake-up come up to 50 us late; the holds and the
    // delay slices are this program's whole timing.
    MonotonicClock();
    void sleep(int ms) override;
    std::uint32_t tickCount() override;
    std::int64_t monotonicMicros() override;
    void sleepUntil(std::int64_t deadlineMicros) override;

  private:
    static constexpr std::int64_t kSpinMicros = 300;
};

}  // namespace pressark::platform::posix
