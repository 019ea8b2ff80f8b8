// The absolute value sent for each pixel reaches exactly that pixel, read back the way Wine
// was measured to map every value on both axes: floor(v * extent / 65536).
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win32/AbsolutePosition.h"

using pressark::platform::win32::absoluteValueOfPixel;

namespace {
std::int64_t pixelOfValue(std::int64_t v, int extent) {
    return v * extent / 65536;
}
}  // namespace

TEST(AbsolutePosition, EveryPixelOfCommonScreensArrivesWhole) {
    for (const int extent : {600, 768, 800, 1024, 1080, 1280, 1366, 1440, 1920, 2160, 2560, 3840}) {
        for (int p = 0; p < extent; ++p) {
            const std::int32_t v = absoluteValueOfPixel(p, extent);
            ASSERT_GE(v, 1) << "pixel " << p << " of " << extent << ": 0 is ignored";
            ASSERT_LE(v, 65535) << "pixel " << p << " of " << extent;
            ASSERT_EQ(pixelOfValue(v, extent), p) << "value " << v << " on " << extent;
        }
    }
}

TEST(AbsolutePosition, BeyondTheScreenGoesOnAndNothingOverflows) {
    EXPECT_EQ(pixelOfValue(absoluteValueOfPixel(1920, 1920), 1920), 1920);
    EXPECT_EQ(pixelOfValue(absoluteValueOfPixel(2500, 1920), 1920), 2500);
    EXPECT_EQ(absoluteValueOfPixel(-1, 1920), -34);  // ceil(-65536 / 1920)
    EXPECT_EQ(absoluteValueOfPixel(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(absoluteValueOfPixel(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(absoluteValueOfPixel(100, 0), 1);
}
