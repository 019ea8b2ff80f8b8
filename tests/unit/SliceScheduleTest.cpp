// The nominal timeline of a run on a clock where pumps take time and sleeps overshoot.
#include <gtest/gtest.h>

#include <vector>

#include "SliceSchedule.h"

namespace {

// Microsecond clock: a sleep overshoots by a fixed amount, as a loaded system's does.
class SlowClock : public platform::Clock {
public:
    std::int64_t now = 1'000'000;
    std::int64_t overshoot = 150;
    std::vector<std::int64_t> slept;  // what each sleepUntil asked for, in microseconds

    void sleep(int ms) override { now += ms * 1000 + overshoot; }
    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(now / 1000); }
    std::int64_t monotonicMicros() override { return now; }
    void sleepUntil(std::int64_t deadline) override {
        slept.push_back(deadline > now ? deadline - now : 0);
        if (deadline > now) now = deadline + overshoot;
    }
};

}  // namespace

TEST(SliceSchedule, PumpsAndOversleptHoldsDoNotAddUpOverALongList) {
    SlowClock clock;
    const std::int64_t start = clock.now;
    playback::SliceSchedule schedule(clock);
    // 1000 entries of a single click (hold 10) and a delay of two slices; each pump takes
    // 2 ms.
    for (int entry = 0; entry < 1000; ++entry) {
        clock.now += 2000;  // the pump before the presses
        schedule.hold(10);
        for (int slice = 0; slice < 2; ++slice) {
            schedule.waitSlice();
            clock.now += 2000;  // the pump after the slice
        }
    }
    // Nominal 30 ms per entry; only the last pump and the last overshoot are over.
    EXPECT_EQ(clock.now - start, 1000 * 30'000 + 150 + 2000);
    // Each entry's first slice gives back what the pump and the hold's overshoot took.
    EXPECT_EQ(clock.slept[0], 10'000 - 2000 - 150);
    EXPECT_EQ(clock.slept[1], 10'000 - 2000 - 150);
}

TEST(SliceSchedule, AfterAStallTheNextSliceIsWholeAndTheScheduleMovesOn) {
    SlowClock clock;
    clock.overshoot = 0;
    playback::SliceSchedule schedule(clock);
    schedule.hold(10);
    schedule.waitSlice();          // ends at 20 ms
    clock.now += 45'000;           // a nested run in the pump: 45 ms
    schedule.waitSlice();          // its deadline (30 ms) passed: a whole slice from now
    schedule.waitSlice();          // and the next one follows on the new schedule
    EXPECT_EQ(clock.slept, (std::vector<std::int64_t>{10'000, 10'000, 10'000}));
    EXPECT_EQ(clock.now, 1'000'000 + 20'000 + 45'000 + 20'000);
}
