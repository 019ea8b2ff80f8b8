#include "platform/posix/MonotonicClock.h"

#include <sys/prctl.h>
#include <time.h>

#include <cerrno>

namespace pressark::platform::posix {

MonotonicClock::MonotonicClock() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

void MonotonicClock::sleep(int ms) {
    if (ms <= 0) return;
    sleepUntil(monotonicMicros() + static_cast<std::int64_t>(ms) * 1000);
}

std::uint32_t MonotonicClock::tickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
              static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

std::int64_t MonotonicClock::monotonicMicros() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// An absolute deadline: an interrupted or late wake-up does not push later deadlines back.
// Even without slack the kernel wakes a sleeper up to some 200 us after its deadline (on a
// virtual machine, most of the time), so the last stretch is waited on the clock: a 10 ms
// hold then costs a few percent of one core and ends on time.
void MonotonicClock::sleepUntil(std::int64_t deadlineMicros) {
    if (deadlineMicros <= 0) return;
    const std::int64_t wake = deadlineMicros - kSpinMicros;
    if (monotonicMicros() < wake) {
        timespec ts{static_cast<time_t>(wake / 1000000),
                    static_cast<long>(wake % 1000000) * 1000L};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
    while (monotonicMicros() < deadlineMicros) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

}  // namespace pressark::platform::posix
