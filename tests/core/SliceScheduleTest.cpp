// The nominal timeline of a run on a clock where pumps take time and sleeps overshoot.
#include <gtest/gtest.h>

#include <vector>

#include "core/playback/SliceSchedule.h"

using namespace pressark;

namespace {

// Microsecond clock: a sleep overshoots by a fixed amount, as a loaded system's does.
class SlowClock : public platform::Clock {
  public:
    std::int64_t now = 1'000'000;
    std::int64_t overshoot = 150;
    std::vector<std::int64_t> slept;  // what each sleepUntil waited, in microseconds

    void sleep(int ms) override { now += ms * 1000 + overshoot; }
    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(now / 1000); }
    std::int64_t monotonicMicros() override { return now; }
    void sleepUntil(std::int64_t deadline) override {
        slept.push_back(deadline > now ? deadline - now : 0);
        if (deadline > now) now = deadline + overshoot;
    }
};

// A pump that takes a given time.
class SlowPump : public platform::MessagePump {
  public:
    explicit SlowPump(SlowClock& clock) : clock_(clock) {}
    std::int64_t takes = 2000;
    void processMessages() override { clock_.now += takes; }

  private:
    SlowClock& clock_;
};

}  // namespace

TEST(SliceSchedule, PumpsAndOversleptHoldsDoNotAddUpOverALongList) {
    SlowClock clock;
    SlowPump pump(clock);
    const std::int64_t start = clock.now;
    playback::SliceSchedule schedule(clock);
    // 1000 entries of a single click (hold 10) and a delay of two slices; each pump takes 2 ms.
    for (int entry = 0; entry < 1000; ++entry) {
        schedule.pump(pump);
        schedule.hold(10, clock.now);
        for (int slice = 0; slice < 2; ++slice) {
            schedule.waitSlice();
            schedule.pump(pump);
        }
    }
    // Nominal 30 ms per entry; only the last oversleep and the last pump are beyond it.
    EXPECT_EQ(clock.now - start, 1000 * 30'000 + 150 + 2000);
    // The first slice (after the hold's own sleep) gives back what the pump and the hold's
    // oversleep took.
    EXPECT_EQ(clock.slept[1], 10'000 - 2000 - 150);
}

TEST(SliceSchedule, LongPumpsPauseItAndStallsRestartItButShortLatenessIsMadeUp) {
    SlowClock clock;
    clock.overshoot = 0;
    SlowPump pump(clock);
    playback::SliceSchedule schedule(clock);
    schedule.hold(10, clock.now);

    pump.takes = 45'000;  // a nested run inside the pump: the schedule waits for it
    schedule.pump(pump);
    schedule.waitSlice();

    clock.now += 35'000;  // the system stalled the program: the next slice is whole
    schedule.waitSlice();

    clock.now += 4'000;  // a little late: made up in the next slice
    schedule.waitSlice();

    // The hold, then the three slices.
    EXPECT_EQ(clock.slept, (std::vector<std::int64_t>{10'000, 10'000, 10'000, 6'000}));
    EXPECT_EQ(clock.now, 1'000'000 + 10'000 + 45'000 + 10'000 + 35'000 + 10'000 + 10'000);
}

TEST(SliceSchedule, AHoldCountsFromItsPressSoWorkAfterThePressDoesNotLengthenIt) {
    SlowClock clock;
    clock.overshoot = 0;
    playback::SliceSchedule schedule(clock);
    const std::int64_t pressed = clock.now;
    clock.now += 3'000;  // the window paints while the button is down
    schedule.hold(10, pressed);
    EXPECT_EQ(clock.now, pressed + 10'000);

    clock.now += 12'000;  // painting longer than the hold: released at once, made up later
    schedule.hold(10, clock.now - 12'000);
    schedule.waitSlice();
    EXPECT_EQ(clock.now, pressed + 30'000) << "the slice gives back the hold's overrun";
}

TEST(SliceSchedule, WithALeadSlicesEndEarlyAndThePressWaitsForItsTimeOrAMessage) {
    SlowClock clock;
    clock.overshoot = 0;
    // A pump whose wait ends at a message due at `message`, or at the deadline.
    struct WaitingPump : SlowPump {
        explicit WaitingPump(SlowClock& c) : SlowPump(c), clock(c) {}
        SlowClock& clock;
        std::int64_t message = 0;
        bool waitForMessage(std::int64_t deadline) override {
            const bool comes = message > clock.now && message < deadline;
            clock.now = comes ? message : deadline;
            return comes;
        }
    } pump(clock);
    const std::int64_t start = clock.now;
    playback::SliceSchedule schedule(clock, 5000);
    schedule.hold(10, clock.now);
    schedule.waitSlice();
    EXPECT_EQ(clock.now, start + 15'000) << "the slice ends 5 ms ahead of its deadline";
    schedule.pump(pump);  // 2 ms
    pump.message = start + 18'000;
    EXPECT_FALSE(schedule.waitForPress(pump)) << "a message came first";
    EXPECT_EQ(clock.now, start + 18'000);
    EXPECT_TRUE(schedule.waitForPress(pump));
    EXPECT_EQ(clock.now, start + 20'000) << "the press at its time";
    EXPECT_TRUE(schedule.waitForPress(pump)) << "its time has come: no wait";
    EXPECT_EQ(clock.now, start + 20'000);

    // Without a lead nothing waits: the slice ended at its deadline.
    playback::SliceSchedule plain(clock);
    plain.waitSlice();
    EXPECT_EQ(clock.now, start + 30'000);
    EXPECT_TRUE(plain.waitForPress(pump));
    EXPECT_EQ(clock.now, start + 30'000);
}

TEST(SliceSchedule, AHoldPumpsAfterEachSliceThatEndsBeforeItAndReleasesOnTime) {
    struct Case {
        int holdMs;
        std::int64_t lead;
        std::int64_t pumpTakes;
        int pumps;  // after the slices at 10, 20, ... ms that end more than the lead before it
    } cases[] = {{10, 0, 2000, 0},   {15, 0, 2000, 1},      {15, 5000, 2000, 0},
                 {250, 0, 2000, 24}, {250, 5000, 4000, 24}, {100, 0, 35'000, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holdMs);
        SCOPED_TRACE(c.lead);
        SlowClock clock;
        clock.overshoot = 0;
        SlowPump pump(clock);
        pump.takes = c.pumpTakes;
        playback::SliceSchedule schedule(clock, c.lead);
        const std::int64_t pressed = clock.now;
        std::vector<std::int64_t> pumped;  // when each pump began, from the press
        const bool whole = schedule.hold(c.holdMs, pressed, [&] {
            pumped.push_back(clock.now - pressed);
            if (c.pumpTakes > 20'000 && pumped.size() > 1) pump.takes = 2000;
            schedule.pump(pump);
            return false;
        });
        EXPECT_TRUE(whole);
        EXPECT_EQ(clock.now, pressed + c.holdMs * 1000) << "released at its time";
        EXPECT_EQ(static_cast<int>(pumped.size()), c.pumps);
        if (c.pumpTakes > 20'000) {
            // A pump that ran 35 ms covered three slices: the next one after it, no burst.
            EXPECT_EQ(pumped,
                      (std::vector<std::int64_t>{10'000, 50'000, 60'000, 70'000, 80'000, 90'000}));
        }
    }

    // Ended by its check: at once, after the pump that saw the reason.
    SlowClock clock;
    clock.overshoot = 0;
    playback::SliceSchedule schedule(clock);
    const std::int64_t pressed = clock.now;
    int checks = 0;
    EXPECT_FALSE(schedule.hold(5000, pressed, [&] { return ++checks == 3; }));
    EXPECT_EQ(clock.now, pressed + 30'000);
}
