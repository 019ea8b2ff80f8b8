// Pixel positions to absolute pointer coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/playback/Coordinates.h"

using namespace pressark;

using playback::absoluteCoordinate;

TEST(AbsoluteCoordinate, QuotientFirstThenProductWithTiesToEven) {
    struct Case {
        int extent, p, result;
    } cases[] = {
        {1920, 0, 0},
        {1920, 64, 2184},
        {1920, 960, 32768},
        {1920, 1919, 65501},
        {1920, 1920, 65535},
        {1280, 384, 19660},
        {800, 400, 32767},
        {1080, 100, 6068},
        // negative positions are converted, not clamped, while they fit
        {1920, -64, -2184},
        {1920, -960, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(absoluteCoordinate(c.p, c.extent), c.result) << c.p << " on " << c.extent;
}

TEST(AbsoluteCoordinate, ValuesBeyond32BitsGoToTheScreensEdge) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // On a one-pixel extent q is 65535 exactly: 32768 * 65535 still fits, 32769 * 65535 not.
    EXPECT_EQ(absoluteCoordinate(32768, 1), 2147450880);
    EXPECT_EQ(absoluteCoordinate(32769, 1), 65535);
    EXPECT_EQ(absoluteCoordinate(-32768, 1), -2147450880);
    EXPECT_EQ(absoluteCoordinate(-32769, 1), 0);
    EXPECT_EQ(absoluteCoordinate(kMax, 1920), 65535);
    EXPECT_EQ(absoluteCoordinate(kMin, 1920), 0);
    // Far off but still within 32 bits: passed on as it is.
    EXPECT_EQ(absoluteCoordinate(3840, 1920), 131070);
    EXPECT_EQ(absoluteCoordinate(100, 0), 0);
}

// Where long double is the x87 extended format, it computes the same steps in hardware.
TEST(AbsoluteCoordinate, AgreesWithTheExtendedFormatInHardware) {
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    } else {
        auto hardware = [](std::int32_t p, int extent) -> std::int64_t {
            const long double q = 65535.0L / extent;
            const long double product = q * p;
            const long double r = std::nearbyint(product);  // default mode: ties to even
            if (r > std::numeric_limits<std::int32_t>::max()) return 65535;
            if (r < std::numeric_limits<std::int32_t>::min()) return 0;
            return static_cast<std::int64_t>(r);
        };
        int mismatches = 0;
        for (int extent = 1; extent <= 4096 && mismatches < 5; ++extent)
            for (int p = -2; p <= extent + 2; ++p)
                if (absoluteCoordinate(p, extent) != hardware(p, extent)) {
                    ADD_FAILURE() << p << " on " << extent;
                    ++mismatches;
                }
        std::mt19937 random(4);
        for (int n = 0; n < 1000000 && mismatches < 5; ++n) {
            const int extent = static_cast<int>(random() % 70000) + 1;
            const auto p = static_cast<std::int32_t>(random());
            if (absoluteCoordinate(p, extent) != hardware(p, extent)) {
                ADD_FAILURE() << p << " on " << extent;
                ++mismatches;
            }
        }
    }
}
