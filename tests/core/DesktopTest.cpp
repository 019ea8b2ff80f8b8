// The desktop of several monitors: the nearest point on one, and the spread's draws on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <utility>

#include "core/platform/Desktop.h"
#include "core/playback/Spread.h"

using pressark::platform::PixelPoint;
using pressark::platform::PixelRect;

namespace {

// The primary, and a smaller monitor left of it and lower: an L with gaps above and below the
// left one.
const std::vector<PixelRect> kLayout{{0, 0, 1920, 1080}, {-1280, 200, 1280, 1024}};

bool onAMonitor(const std::vector<PixelRect>& monitors, PixelPoint p) {
    for (const auto& m : monitors)
        if (m.contains(p)) return true;
    return false;
}

}  // namespace

TEST(Desktop, APointOnNoMonitorGoesToTheNearestPixelOfOne) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::vector<PixelRect> monitors;
        PixelPoint p, expected;
    } cases[] = {
        {"on the primary", kLayout, {100, 100}, {100, 100}},
        {"the left monitor's corners", kLayout, {-1280, 200}, {-1280, 200}},
        {"", kLayout, {-1, 1223}, {-1, 1223}},
        {"the primary's far corner", kLayout, {1919, 1079}, {1919, 1079}},
        {"left of the left monitor", kLayout, {-1281, 200}, {-1280, 200}},
        {"the gap above the left monitor, near the primary", kLayout, {-10, 100}, {0, 100}},
        {"the gap above the left monitor, near it", kLayout, {-500, 50}, {-500, 200}},
        {"as near to both: the one listed first", kLayout, {-50, 150}, {0, 150}},
        {"below the primary, beside the left monitor", kLayout, {10, 1150}, {-1, 1150}},
        {"below the primary, far from the left monitor", kLayout, {100, 1150}, {100, 1079}},
        {"below both", kLayout, {-640, 5000}, {-640, 1223}},
        {"right of the desktop", kLayout, {5000, 400}, {1919, 400}},
        {"far off every edge", kLayout, {kMin, kMin}, {-1280, 200}},
        {"", kLayout, {kMax, kMax}, {1919, 1079}},
        {"a monitor of no pixel is passed over",
         {{0, 0, 0, 0}, {100, 100, 10, 10}},
         {0, 0},
         {100, 100}},
        {"no monitor: as it is", {}, {-7, 9}, {-7, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pressark::platform::nearestOnDesktop(c.monitors, c.p), c.expected)
            << c.what << " " << c.p.x << "," << c.p.y;
}

TEST(Desktop, TheSpreadDrawsEveryPixelOfTheMonitorsWithinItEvenlyAndNoOther) {
    struct Case {
        const char* what;
        std::vector<PixelRect> monitors;
        PixelPoint around;
        int spread;
        std::size_t pixels;  // how many the monitors show within the spread
    } cases[] = {
        // The square 41 x 41 around -5,190: 16 x 41 of it on the primary, 25 x 11 on the left.
        {"across the corner where the two meet", kLayout, {-5, 190}, 20, 16 * 41 + 25 * 11},
        // Two monitors showing the same 50 columns, which count once: columns 40 to 149.
        {"overlapping monitors", {{0, 0, 100, 20}, {50, 0, 100, 20}}, {100, 10}, 60, 110 * 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pressark::playback::SpreadRandom random(11);
        std::map<std::pair<int, int>, int> seen;
        const int draws = static_cast<int>(c.pixels) * 100;
        for (int k = 0; k < draws; ++k) {
            const PixelPoint p =
                pressark::playback::drawOnDesktop(random, c.around, c.spread, c.monitors);
            ASSERT_TRUE(onAMonitor(c.monitors, p)) << p.x << "," << p.y;
            ASSERT_LE(std::abs(p.x - c.around.x), c.spread);
            ASSERT_LE(std::abs(p.y - c.around.y), c.spread);
            ++seen[{p.x, p.y}];
        }
        EXPECT_EQ(seen.size(), c.pixels);
        for (const auto& [p, count] : seen)
            EXPECT_NEAR(count, 100, 50) << p.first << "," << p.second;
    }
}

TEST(Desktop, ASpreadThatReachesNoMonitorIsDrawnAlongTheNearestOnesEdge) {
    pressark::playback::SpreadRandom random(5);
    std::map<int, int> seen;
    // Above the left monitor, 100 pixels from its top edge and far from the primary.
    for (int k = 0; k < 700; ++k) {
        const PixelPoint p = pressark::playback::drawOnDesktop(random, {-600, 100}, 3, kLayout);
        ASSERT_EQ(p.y, 200);
        ++seen[p.x];
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.begin()->first, -603);
    EXPECT_EQ(pressark::playback::drawOnDesktop(random, {-600, 100}, 0, kLayout),
              (PixelPoint{-600, 100}))
        << "no spread: as it is, for the player to place";
}
